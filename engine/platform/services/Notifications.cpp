/*
 * Converts the notification enums to words and back. Turning a value into a word always gives one,
 * while turning a word into a value needs an exact, case-sensitive match.
 */
#include "engine/platform/services/Notifications.h"

namespace sf {

namespace {
// Indexed by the enum's numeric value, so the order must stay None (0) to High (4).
constexpr std::string_view kImportanceNames[] = {"none", "min", "low", "default", "high"};
}  // namespace

std::string_view NotificationStatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Unavailable: return "unavailable";
    case NotificationStatus::Scheduled: return "scheduled";
    case NotificationStatus::Delivered: return "delivered";
    case NotificationStatus::Unknown: return "unknown";
  }
  return "unknown";
}

std::string_view NotificationImportanceName(NotificationImportance importance) {
  const auto i = static_cast<std::size_t>(importance);
  // The cast makes a negative value huge, so one check covers both ends: 4 gives "high", while -1
  // and 5 give "default".
  return i < std::size(kImportanceNames) ? kImportanceNames[i] : "default";
}

std::optional<NotificationImportance> NotificationImportanceFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kImportanceNames); ++i) {
    if (kImportanceNames[i] == name) return static_cast<NotificationImportance>(i);
  }
  return std::nullopt;
}

std::string_view LockScreenVisibilityName(LockScreenVisibility visibility) {
  switch (visibility) {
    case LockScreenVisibility::Secret: return "secret";
    case LockScreenVisibility::Public: return "public";
    case LockScreenVisibility::Private: return "private";
  }
  return "private";
}

std::optional<LockScreenVisibility> LockScreenVisibilityFromName(std::string_view name) {
  // Matching through LockScreenVisibilityName keeps both directions in step; a new enum value must
  // be added to this list too.
  for (LockScreenVisibility v :
       {LockScreenVisibility::Secret, LockScreenVisibility::Private, LockScreenVisibility::Public}) {
    if (LockScreenVisibilityName(v) == name) return v;
  }
  return std::nullopt;
}

}  // namespace sf
