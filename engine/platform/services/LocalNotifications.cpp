#include "engine/platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/DataFile.h"

namespace sf {

namespace {

constexpr int kFormatVersion = 1;
// About 285,000 years either way: beyond that a time is a mistake, and it would overflow the
// milliseconds.
constexpr double kMaxEpochSeconds = 9e12;

std::string Shown(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The next id to give once `used` is taken (never past the largest int).
int NextIdAfter(int next, int used) {
  return used < next
             ? next
             : static_cast<int>(std::min<std::int64_t>(std::numeric_limits<int>::max(), std::int64_t{used} + 1));
}

// A text member of an entry: empty when missing, nothing when it is not a string.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* key) {
  auto it = object.find(key);
  if (it == object.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

}  // namespace

LocalNotifications::LocalNotifications(Runtime& runtime, std::filesystem::path file, double startEpoch)
    : runtime_(runtime), file_(std::move(file)), startEpochMs_(std::llround(startEpoch * 1000.0)) {
  Load();
}

std::int64_t LocalNotifications::NowMs() const {
  // Rounding the run's real time on its own keeps "due" independent of the start epoch, so a
  // headless run delivers on the same frame whatever day it runs.
  return startEpochMs_ + std::llround(runtime_.clock().realTime() * 1000.0);
}

void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Warning("notifications: a channel needs an id; ignored");
    return;
  }
  channels_[channel.id] = channel;
  Save();
}

std::vector<NotificationChannel> LocalNotifications::Channels() const {
  std::vector<NotificationChannel> out;
  for (const auto& [id, channel] : channels_) out.push_back(channel);
  return out;
}

int LocalNotifications::Schedule(const Notification& notification) {
  // A time from now is added in whole milliseconds, so when it falls due does not depend on the
  // start epoch's rounding.
  const double at = notification.fireAtEpoch ? *notification.fireAtEpoch : notification.fireInSeconds;
  if (!std::isfinite(at) || std::abs(at) > kMaxEpochSeconds) {
    Log::Warning("notifications: \"" + notification.title + "\" has no usable fire time; not scheduled");
    return 0;
  }
  if (!notification.channelId.empty() && !channels_.count(notification.channelId)) {
    Log::Warning("notifications: channel \"" + notification.channelId + "\" is not registered; \"" +
                 notification.title + "\" is scheduled on it anyway");
  }
  const std::int64_t fireAtMs =
      notification.fireAtEpoch ? std::llround(at * 1000.0) : NowMs() + std::llround(at * 1000.0);
  const int id = notification.id > 0 ? notification.id : nextId_;
  nextId_ = NextIdAfter(nextId_, id);
  entries_[id] = Entry{notification.title, notification.text, notification.channelId, fireAtMs, false};
  runtime_.trace().Write("notification", {{"action", "schedule"}, {"id", id}});
  Save();
  return id;
}

NotificationStatus LocalNotifications::Status(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return NotificationStatus::Unknown;
  // Due but not yet marked by Update (this frame, or before the first one after a restart):
  // the phone has shown it already.
  const bool delivered = it->second.delivered || it->second.fireAtMs <= NowMs();
  return delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

std::optional<double> LocalNotifications::FireTimeEpoch(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return static_cast<double>(it->second.fireAtMs) / 1000.0;
}

void LocalNotifications::Cancel(int id) {
  if (!entries_.erase(id)) return;
  runtime_.trace().Write("notification", {{"action", "cancel"}, {"id", id}});
  Save();
}

void LocalNotifications::CancelAll() {
  const bool had = !entries_.empty();
  entries_.clear();
  runtime_.trace().Write("notification", {{"action", "cancel_all"}, {"id", 0}});
  if (had) Save();
}

void LocalNotifications::Update() {
  const std::int64_t now = NowMs();
  bool changed = false;
  for (auto& [id, entry] : entries_) {
    if (entry.delivered || entry.fireAtMs > now) continue;
    entry.delivered = true;
    changed = true;
    runtime_.trace().Write("notification", {{"action", "delivered"}, {"id", id}});
  }
  if (!changed) return;
  ForgetOldDelivered();
  Save();
}

void LocalNotifications::ForgetOldDelivered() {
  std::vector<std::pair<std::int64_t, int>> delivered;
  for (const auto& [id, entry] : entries_) {
    if (entry.delivered) delivered.push_back({entry.fireAtMs, id});
  }
  if (delivered.size() <= kKeptDelivered) return;
  std::sort(delivered.begin(), delivered.end());
  for (std::size_t i = 0; i + kKeptDelivered < delivered.size(); ++i) entries_.erase(delivered[i].second);
}

void LocalNotifications::Load() {
  const nlohmann::json document = ReadJsonDataFile(file_, kFormatVersion, "notifications");
  if (document.is_null()) return;
  const std::string where = " in " + file_.string();

  if (auto channels = document.find("channels"); channels != document.end() && channels->is_array()) {
    for (const nlohmann::json& c : *channels) {
      if (!c.is_object() || !c.contains("id") || !c["id"].is_string() || c["id"].get<std::string>().empty()) {
        Log::Warning("notifications: channel " + Shown(c) + where + " has no id; skipped");
        continue;
      }
      NotificationChannel channel;
      channel.id = c["id"].get<std::string>();
      const auto name = TextMember(c, "name");
      const auto description = TextMember(c, "description");
      const auto importanceName = TextMember(c, "importance");
      const auto importance = importanceName && !importanceName->empty()
                                  ? NotificationImportanceFromName(*importanceName)
                                  : std::optional(NotificationImportance::Default);
      if (!name || !description || !importance) {
        Log::Warning("notifications: channel \"" + channel.id + "\"" + where + " has malformed members; defaults used");
      }
      channel.name = name.value_or("");
      channel.description = description.value_or("");
      channel.importance = importance.value_or(NotificationImportance::Default);
      channels_[channel.id] = std::move(channel);
    }
  }

  if (auto list = document.find("notifications"); list != document.end() && list->is_array()) {
    for (const nlohmann::json& n : *list) {
      const bool shaped = n.is_object() && n.contains("id") && n["id"].is_number_integer() && n["id"] > 0 &&
                          n["id"] <= std::numeric_limits<int>::max() && n.contains("fire_at_ms") &&
                          n["fire_at_ms"].is_number_integer();
      const auto title = shaped ? TextMember(n, "title") : std::nullopt;
      const auto body = shaped ? TextMember(n, "text") : std::nullopt;
      const auto channel = shaped ? TextMember(n, "channel") : std::nullopt;
      if (!title || !body || !channel) {
        Log::Warning("notifications: entry " + Shown(n) + where + " is malformed; skipped");
        continue;
      }
      const int id = n["id"].get<int>();
      const bool delivered = n.contains("delivered") && n["delivered"].is_boolean() && n["delivered"].get<bool>();
      entries_[id] = Entry{*title, *body, *channel, n["fire_at_ms"].get<std::int64_t>(), delivered};
      nextId_ = NextIdAfter(nextId_, id);
    }
  }

  if (auto next = document.find("next_id");
      next != document.end() && next->is_number_integer() && *next > 0 && *next <= std::numeric_limits<int>::max()) {
    // Ids of cancelled notifications are not given again, even after a restart.
    nextId_ = std::max(nextId_, next->get<int>());
  }
}

void LocalNotifications::Save() const {
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& [id, c] : channels_) {
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"importance", NotificationImportanceName(c.importance)},
                        {"description", c.description}});
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, e] : entries_) {
    list.push_back({{"id", id},
                    {"title", e.title},
                    {"text", e.text},
                    {"channel", e.channelId},
                    {"fire_at_ms", e.fireAtMs},
                    {"delivered", e.delivered}});
  }
  WriteJsonDataFile(file_, kFormatVersion, {{"next_id", nextId_}, {"channels", channels}, {"notifications", list}});
}

}  // namespace sf
