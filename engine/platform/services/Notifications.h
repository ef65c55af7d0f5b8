// Local notifications as the game sees them: channels to post on, notifications scheduled for a
// time, their status by id, and cancelling. The engine's implementation is LocalNotifications.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// How insistently a channel's notifications show.
enum class NotificationImportance { None, Min, Low, Default, High };

/// A channel notifications are posted on.
struct NotificationChannel {
  /// Stable id the notifications name ("channel_id").
  std::string id;
  /// Name the player sees in the phone's settings.
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  /// Longer text the player sees in the phone's settings.
  std::string description;
};

/// One notification to schedule.
struct Notification {
  /// Id to schedule under (an existing one is replaced); 0 or less: a new id is given.
  int id = 0;
  std::string title;
  std::string text;
  /// Channel to post on.
  std::string channelId;
  /// When to fire, as seconds from now (used when fireAtEpoch is not set).
  double fireInSeconds = 0;
  /// When to fire, as seconds since 1970-01-01 UTC; takes precedence when set.
  std::optional<double> fireAtEpoch;
};

/// Where a notification stands.
enum class NotificationStatus { Unknown, Scheduled, Delivered };

/// "unknown", "scheduled" or "delivered".
std::string_view NotificationStatusName(NotificationStatus status);
/// "none", "min", "low", "default" or "high".
std::string_view NotificationImportanceName(NotificationImportance importance);
/// The importance named `name`, or nothing.
std::optional<NotificationImportance> NotificationImportanceFromName(std::string_view name);

class Notifications {
 public:
  virtual ~Notifications() = default;

  /// Creates or updates a channel (by id).
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// The channels registered so far.
  virtual std::vector<NotificationChannel> Channels() const = 0;
  /// Schedules `notification`; returns its id (0, with a warning, when refused).
  virtual int Schedule(const Notification& notification) = 0;
  /// Where notification `id` stands: scheduled until its time, then delivered; unknown when never
  /// scheduled or cancelled.
  virtual NotificationStatus Status(int id) const = 0;
  /// Cancels notification `id` (scheduled or delivered); its status becomes unknown.
  virtual void Cancel(int id) = 0;
  /// Cancels every notification.
  virtual void CancelAll() = 0;
};

}  // namespace sf
