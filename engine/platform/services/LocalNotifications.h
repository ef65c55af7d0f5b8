// The engine's local notifications: channels and scheduled notifications kept in
// dataDir/"notifications.json" so they survive restarts, written atomically at every change.
// A notification is delivered when the wall clock passes its time, whether the game was running
// or not; its status then reads "delivered" until it is cancelled.
//
// The wall clock is the epoch at which the runtime started (the system clock, or the setting
// "notifications.start_epoch" in seconds, for tests and replays) plus the runtime's real time, so
// headless runs deliver on the same frame every time.
//
// File format (version 1):
//   {"version": 1, "next_id": 3,
//    "channels": [{"id": "channel_id", "name": "Reminders", "importance": "default", "description": ""}],
//    "notifications": [{"id": 1, "title": "...", "text": "...", "channel": "channel_id",
//                       "fire_at_ms": 1718000000000, "delivered": false}]}
// A file that cannot be read is kept aside ("notifications.json.corrupt-N") and reported, and the
// service starts empty; a malformed entry is a warning and skipped.
//
// Trace: "notification" {action: schedule|cancel|cancel_all|delivered, id}.
//
// Main thread only. Services::Tick delivers what is due.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>

#include "engine/platform/services/Notifications.h"

namespace sf {

class Runtime;

class LocalNotifications final : public Notifications {
 public:
  /// Loads `file`; `startEpoch` is the wall clock (seconds since 1970) at the runtime's real time 0.
  LocalNotifications(Runtime& runtime, std::filesystem::path file, double startEpoch);

  void RegisterChannel(const NotificationChannel& channel) override;
  std::vector<NotificationChannel> Channels() const override;
  int Schedule(const Notification& notification) override;
  NotificationStatus Status(int id) const override;
  void Cancel(int id) override;
  void CancelAll() override;

  /// The wall clock now, in seconds since 1970.
  double NowEpoch() const { return static_cast<double>(NowMs()) / 1000.0; }
  /// The fire time of notification `id` in seconds since 1970, if it is known.
  std::optional<double> FireTimeEpoch(int id) const;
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
  void Load();
  void Save() const;
  void ForgetOldDelivered();

  Runtime& runtime_;
  std::filesystem::path file_;
  std::int64_t startEpochMs_ = 0;
  std::map<std::string, NotificationChannel> channels_;
  std::map<int, Entry> entries_;
  int nextId_ = 1;
};

}  // namespace sf
