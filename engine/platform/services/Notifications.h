// Local notifications as the game sees them: channels to post on (with how their notifications
// show), notifications scheduled for a time on the device clock, their status by id, and
// cancelling the displayed ones or all of them. The engine's implementation is LocalNotifications.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// How insistently a channel's notifications show, on the phone's own scale (none 0 to high 4).
enum class NotificationImportance { None = 0, Min = 1, Low = 2, Default = 3, High = 4 };

/// How much of a notification the lock screen shows.
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

/// A channel notifications are posted on. The phone shows its name and description in its
/// settings, where the player may change how it behaves.
struct NotificationChannel {
  /// Stable id the notifications name ("channel_id").
  std::string id;
  /// Name the player sees in the phone's settings.
  std::string name;
  NotificationImportance importance = NotificationImportance::Default;
  /// Longer text the player sees in the phone's settings.
  std::string description;
  /// Shows even when the player asked not to be disturbed.
  bool bypassDoNotDisturb = false;
  /// Marks the app's icon while a notification of the channel is displayed.
  bool showBadge = false;
  /// Blinks the phone's light.
  bool enableLights = false;
  /// Vibrates on arrival.
  bool enableVibration = false;
  /// Milliseconds off, on, off, on... of the arrival's vibration; empty: none (or the phone's own).
  std::vector<std::int64_t> vibrationPattern;
  LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;

  bool operator==(const NotificationChannel&) const = default;
};

/// One notification to schedule. Options left out are the phone's defaults.
struct Notification {
  /// Id to schedule under (an existing one is replaced); 0 or less: a new id is given.
  int id = 0;
  std::string title;
  std::string text;
  /// Channel to post on.
  std::string channelId;
  /// When to fire, as seconds from now on the device clock (used when fireAtMs is not set).
  double fireInSeconds = 0;
  /// When to fire, in ms since 1970-01-01 UTC on the device clock; takes precedence when set.
  std::optional<std::int64_t> fireAtMs;
};

/// Where a notification stands. Unavailable: the phone cannot tell (its status service is off).
enum class NotificationStatus { Unavailable, Unknown, Scheduled, Delivered };

/// "unavailable", "unknown", "scheduled" or "delivered".
std::string_view NotificationStatusName(NotificationStatus status);
/// "none", "min", "low", "default" or "high".
std::string_view NotificationImportanceName(NotificationImportance importance);
/// The importance named `name`, or nothing.
std::optional<NotificationImportance> NotificationImportanceFromName(std::string_view name);
/// "secret", "private" or "public".
std::string_view LockScreenVisibilityName(LockScreenVisibility visibility);
/// The visibility named `name`, or nothing.
std::optional<LockScreenVisibility> LockScreenVisibilityFromName(std::string_view name);

class Notifications {
 public:
  virtual ~Notifications() = default;

  /// Creates or updates a channel (by id).
  virtual void RegisterChannel(const NotificationChannel& channel) = 0;
  /// The channels registered so far.
  virtual std::vector<NotificationChannel> Channels() const = 0;
  /// Schedules `notification`; returns its id (0, with a warning, when refused).
  virtual int Schedule(const Notification& notification) = 0;
  /// Where notification `id` stands: scheduled until its time, then delivered (displayed) until
  /// cancelled; unknown when never scheduled or cancelled; unavailable when the phone cannot tell.
  virtual NotificationStatus Status(int id) const = 0;
  /// Cancels notification `id` (scheduled or displayed); its status becomes unknown.
  virtual void Cancel(int id) = 0;
  /// Takes every displayed (delivered) notification off the screen; scheduled ones stay.
  virtual void CancelAllDisplayed() = 0;
  /// Cancels every notification, scheduled and displayed.
  virtual void CancelAll() = 0;
};

}  // namespace sf
