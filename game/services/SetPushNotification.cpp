/*
 * Startup clears what is on display, registers the channel, then draws one title at random and
 * schedules it with its text. The reminder is built once and may be scheduled twice, with a
 * cancellation of everything in between. Without titles the work ends after the channel is
 * registered, and nothing pending is cancelled.
 */
#include "game/services/SetPushNotification.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "game/core/Vesk.h"

namespace squadfire {

void SetPushNotification::Describe(sf::ComponentType& t) {
  sf::AddField(t, "titles", &SetPushNotification::titles);
  sf::AddField(t, "descs", &SetPushNotification::descs);
}

sf::NotificationChannel SetPushNotification::Channel() {
  sf::NotificationChannel channel;
  channel.id = "channel_id";
  channel.name = "Default Channel";
  channel.description = "Generic notifications";
  channel.importance = sf::NotificationImportance::Default;
  channel.bypassDoNotDisturb = false;
  channel.showBadge = false;
  channel.enableLights = false;
  channel.enableVibration = false;
  channel.vibrationPattern = {};
  channel.lockScreenVisibility = sf::LockScreenVisibility::Private;
  return channel;
}

void SetPushNotification::Started() {
  sf::Notifications& notifications = runtime().services().notifications();
  notifications.CancelAllDisplayed();
  // Registered at every start: the phone keeps what the player changed and updates the rest.
  const sf::NotificationChannel channel = Channel();
  notifications.RegisterChannel(channel);
  if (titles.empty()) {
    Vesk::LogWarning("SetPushNotification: no reminder titles; no reminder is sent");
    return;
  }
  // The index goes into titles unchecked, so this relies on Range leaving out its upper bound:
  // three titles give 0, 1 or 2. The return above keeps the range from being empty.
  const int i = runtime().random().Range(0, static_cast<int>(titles.size()));
  if (descs.size() < titles.size()) {
    Vesk::LogWarning("SetPushNotification: fewer texts than titles; a title without one goes out with no text");
  }
  sf::Notification reminder;
  reminder.title = titles[static_cast<std::size_t>(i)];
  // With three titles and two texts, drawing 2 gives an empty text instead of reading past the
  // end.
  reminder.text = static_cast<std::size_t>(i) < descs.size() ? descs[static_cast<std::size_t>(i)] : std::string();
  reminder.channelId = channel.id;
  // 24 hours become 86400 seconds, counted from the scheduling call.
  reminder.fireInSeconds = kReminderHours * 3600.0;
  const int id = notifications.Schedule(reminder);
  if (notifications.Status(id) != sf::NotificationStatus::Scheduled) return;
  // This clears the reminders of earlier starts, and this one too, which then goes out again.
  notifications.CancelAll();
  // Must follow the cancellation, which would otherwise remove this one as well. The same object
  // is reused, so title and text stay as drawn.
  notifications.Schedule(reminder);
}

}  // namespace squadfire
