#include "engine/platform/services/Notifications.h"

namespace sf {

namespace {
constexpr std::string_view kImportanceNames[] = {"none", "min", "low", "default", "high"};
}  // namespace

std::string_view NotificationStatusName(NotificationStatus status) {
  switch (status) {
    case NotificationStatus::Scheduled: return "scheduled";
    case NotificationStatus::Delivered: return "delivered";
    case NotificationStatus::Unknown: return "unknown";
  }
  return "unknown";
}

std::string_view NotificationImportanceName(NotificationImportance importance) {
  const auto i = static_cast<std::size_t>(importance);
  return i < std::size(kImportanceNames) ? kImportanceNames[i] : "default";
}

std::optional<NotificationImportance> NotificationImportanceFromName(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kImportanceNames); ++i) {
    if (kImportanceNames[i] == name) return static_cast<NotificationImportance>(i);
  }
  return std::nullopt;
}

}  // namespace sf
