// The engine's local notifications: channels and scheduled notifications kept in
// dataDir/"notifications.json" so they survive restarts, written atomically at every change.
// A notification is delivered (displayed) when the device clock passes its time, whether the game
// was running or not; its status then reads "delivered" until it is cancelled.
//
// Times are on the device clock (DeviceClock): a headless run's clock starts where the settings
// say and moves with the run's real time, so it delivers on the same frame every time.
//
// Setting read: "notifications.status_readable" (default true). False plays a phone that cannot
// report a notification's status: Status() then reads "unavailable" for every id.
//
// File format (version 1; members added since are optional when read):
//   {"version": 1, "next_id": 3,
//    "channels": [{"id": "channel_id", "name": "Default Channel", "description": "...",
//                  "importance": "default", "bypass_dnd": false, "show_badge": false,
//                  "enable_lights": false, "enable_vibration": false, "vibration_pattern": [],
//                  "lock_screen_visibility": "private"}],
//    "notifications": [{"id": 1, "title": "...", "text": "...", "channel": "channel_id",
//                       "fire_at_ms": 1798275600000, "fire_at": "2026-12-26T09:00:00",
//                       "delivered": false}]}
// ("fire_at" is the local time, for people; "fire_at_ms" is what is read back.) A file that
// cannot be read is kept aside ("notifications.json.corrupt-N") and reported, and the service
// starts empty; a malformed entry is a warning and skipped.
//
// Trace (event "notification"; keys action and id, and per action):
//   register_channel {channel}                     a channel created or updated (id 0)
//   schedule {channel, fire_at, title}             a notification scheduled (fire_at: local time)
//   status {status}                                its status asked for
//   delivered, cancel                              it fell due / was cancelled
//   cancel_displayed {count}, cancel_all {count}   displayed ones / all of them cancelled (id 0)
//
// Main thread only. Services::Tick delivers what is due.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/platform/services/Notifications.h"

namespace sf {

class Runtime;
class DeviceClock;

class LocalNotifications final : public Notifications {
 public:
  /// Loads `file`; times are read from `clock`. `statusReadable` false: every status is
  /// unavailable.
  LocalNotifications(Runtime& runtime, const DeviceClock& clock, std::filesystem::path file,
                     bool statusReadable = true);

  void RegisterChannel(const NotificationChannel& channel) override;
  std::vector<NotificationChannel> Channels() const override;
  int Schedule(const Notification& notification) override;
  NotificationStatus Status(int id) const override;
  void Cancel(int id) override;
  void CancelAllDisplayed() override;
  void CancelAll() override;

  /// The fire time of notification `id` in ms since 1970, if it is known.
  std::optional<std::int64_t> FireTimeMs(int id) const;
  /// The ids of the notifications not yet delivered, in id order.
  std::vector<int> PendingIds() const;
  /// Where the notifications are kept.
  const std::filesystem::path& file() const { return file_; }
  /// Marks as delivered what is due. Called by Services::Tick.
  void Update();

  /// Delivered notifications kept for their status; older ones are forgotten first.
  static constexpr std::size_t kKeptDelivered = 64;

 private:
  struct Entry {
    std::string title;
    std::string text;
    std::string channelId;
    std::int64_t fireAtMs = 0;
    bool delivered = false;
  };

  std::int64_t NowMs() const;
  bool Due(const Entry& entry) const { return entry.delivered || entry.fireAtMs <= NowMs(); }
  void Load();
  void LoadChannel(const nlohmann::json& c, const std::string& where);
  void Save() const;
  void ForgetOldDelivered();
  void TraceAction(const char* action, int id, nlohmann::json fields = nlohmann::json::object()) const;

  Runtime& runtime_;
  const DeviceClock& clock_;
  std::filesystem::path file_;
  bool statusReadable_ = true;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, Entry> entries_;
  int nextId_ = 1;
};

}  // namespace sf
