// SetPushNotification: keeps one reminder notification scheduled for 24 hours after the latest
// start of the game. Before its first frame (once per start) it clears the reminders on display,
// registers the channel "channel_id", sends a reminder with one of its title and text pairs, and,
// when the phone reports it scheduled, cancels every notification (the earlier starts' reminders
// and this one) and sends it again. A player who opens the game at least once every 24 hours
// never sees one. If the phone cannot tell the status, the reminder stays as sent, next to any
// earlier one. Main thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/services/Notifications.h"
#include "engine/scene/Component.h"

namespace squadfire {

class SetPushNotification : public sf::Component {
 public:
  /// Hours from the start to the reminder.
  static constexpr int kReminderHours = 24;

  /// Candidate titles of the reminder (designer; at least one).
  std::vector<std::string> titles;
  /// Candidate texts; entry i belongs to title i (designer; at least as many as titles).
  std::vector<std::string> descs;

  /// Schedules the reminder.
  void Started() override;

  /// The channel the reminder is posted on.
  static sf::NotificationChannel Channel();

  /// Prefab fields: titles, descs.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
