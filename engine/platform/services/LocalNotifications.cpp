/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a JSON
 * file, so that both outlive a restart. The constructor loads the file, and each change to the
 * stored state writes it out again in full. Update compares fire times with the device clock,
 * marks entries as delivered and drops the oldest of these. Queries and cancellations test whether
 * an entry is due for themselves, so they do not depend on Update having run first.
 */
#include "engine/platform/services/LocalNotifications.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/DeviceClock.h"
#include "engine/prefs/DataFile.h"

namespace sf {

namespace {

// Load and Save both pass this number, so what one writes is what the other asks for.
constexpr int kFormatVersion = 1;
// About 285,000 years either way: beyond that a time is a mistake, and it would overflow the
// milliseconds.
constexpr double kMaxSeconds = 9e12;

// By default dump throws on invalid UTF-8; replacing the bad bytes lets a damaged entry still be
// named in a warning.
std::string Shown(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// The next id to give once `used` is taken (never past the largest int).
int NextIdAfter(int next, int used) {
  // With next at 5, using 3 leaves 5 and using 9 gives 10. The sum is made in 64 bits because
  // adding 1 to the largest int would overflow.
  return used < next
             ? next
             : static_cast<int>(std::min<std::int64_t>(std::numeric_limits<int>::max(), std::int64_t{used} + 1));
}

// A text member of an entry: empty when missing, nothing when it is not a string.
std::optional<std::string> TextMember(const nlohmann::json& object, const char* key) {
  // Missing and malformed give different results, so that the caller warns only about a member
  // that is there with the wrong type.
  auto it = object.find(key);
  if (it == object.end()) return std::string();
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A switch of a channel: `fallback` when missing, nothing when it is not a bool.
std::optional<bool> BoolMember(const nlohmann::json& object, const char* key, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

// The importance, by name ("default") or by its number on the phone's scale (3).
std::optional<NotificationImportance> ImportanceMember(const nlohmann::json& object) {
  auto it = object.find("importance");
  if (it == object.end()) return NotificationImportance::Default;
  if (it->is_string()) return NotificationImportanceFromName(it->get<std::string>());
  // The range is checked before the conversion, so no number outside 0 to 4 becomes an importance.
  if (it->is_number_integer() && *it >= 0 && *it <= 4) return static_cast<NotificationImportance>(it->get<int>());
  return std::nullopt;
}

// Takes a name or a number from -1 to 1. A missing member means Private, while nothing is returned
// for a value of another type or a number out of range.
std::optional<LockScreenVisibility> VisibilityMember(const nlohmann::json& object) {
  auto it = object.find("lock_screen_visibility");
  if (it == object.end()) return LockScreenVisibility::Private;
  if (it->is_string()) return LockScreenVisibilityFromName(it->get<std::string>());
  if (it->is_number_integer() && *it >= -1 && *it <= 1) return static_cast<LockScreenVisibility>(it->get<int>());
  return std::nullopt;
}

// One step that is negative or not an integer rejects the whole pattern, since dropping it alone
// would shift the steps after it. A missing pattern is an empty one, not an error.
std::optional<std::vector<std::int64_t>> PatternMember(const nlohmann::json& object) {
  auto it = object.find("vibration_pattern");
  if (it == object.end()) return std::vector<std::int64_t>{};
  if (!it->is_array()) return std::nullopt;
  std::vector<std::int64_t> out;
  for (const nlohmann::json& step : *it) {
    if (!step.is_number_integer() || step < 0) return std::nullopt;
    out.push_back(step.get<std::int64_t>());
  }
  return out;
}

}  // namespace

// Loading comes last because it needs the file path and fills the maps. The runtime and clock are
// held by reference and must outlive this object.
LocalNotifications::LocalNotifications(Runtime& runtime, const DeviceClock& clock, std::filesystem::path file,
                                       bool statusReadable)
    : runtime_(runtime), clock_(clock), file_(std::move(file)), statusReadable_(statusReadable) {
  Load();
}

std::int64_t LocalNotifications::NowMs() const { return clock_.NowMs(); }

// Adds the action and id to the caller's fields, replacing any of the same name. Actions that
// concern no single notification pass 0 as the id.
void LocalNotifications::TraceAction(const char* action, int id, nlohmann::json fields) const {
  fields["action"] = action;
  fields["id"] = id;
  runtime_.trace().Write("notification", std::move(fields));
}

// Registering an id again replaces the whole channel. Scheduled entries hold only the channel's
// id, so they are left as they are.
void LocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    Log::Warning("notifications: a channel needs an id; ignored");
    return;
  }
  channels_[channel.id] = channel;
  TraceAction("register_channel", 0, {{"channel", channel.id}});
  Save();
}

// Returns copies, so changing them does not change the registered channels.
std::vector<NotificationChannel> LocalNotifications::Channels() const {
  std::vector<NotificationChannel> out;
  for (const auto& [id, channel] : channels_) out.push_back(channel);
  return out;
}

// Returns the id under which the notification is kept, or 0 when its relative time is unusable; in
// that case nothing is stored, traced or saved. An absolute fire time takes precedence over a
// relative one.
int LocalNotifications::Schedule(const Notification& notification) {
  std::int64_t fireAtMs = 0;
  if (notification.fireAtMs) {
    fireAtMs = *notification.fireAtMs;
  } else {
    const double in = notification.fireInSeconds;
    // NaN and infinity must be stopped before the rounding to an integer. At the limit, 9e12
    // seconds is 9e15 milliseconds, well within 64 bits. Negative values pass and give a time
    // already gone by, so the entry is due at once.
    if (!std::isfinite(in) || std::abs(in) > kMaxSeconds) {
      Log::Warning("notifications: \"" + notification.title + "\" has no usable fire time; not scheduled");
      return 0;
    }
    // A time from now is added in whole milliseconds, so when it falls due does not depend on
    // the clock's rounding.
    fireAtMs = NowMs() + std::llround(in * 1000.0);
  }
  if (!notification.channelId.empty() && !channels_.count(notification.channelId)) {
    Log::Warning("notifications: channel \"" + notification.channelId + "\" is not registered; \"" +
                 notification.title + "\" is scheduled on it anyway");
  }
  // A positive id is the caller's choice and is kept; otherwise the next free one is used. With
  // nextId_ at 4, a caller's id of 10 moves nextId_ to 11, so later automatic ids cannot meet it.
  const int id = notification.id > 0 ? notification.id : nextId_;
  nextId_ = NextIdAfter(nextId_, id);
  // Scheduling under an id in use replaces that entry and clears its delivered mark, so it can be
  // delivered again.
  entries_[id] = Entry{notification.title, notification.text, notification.channelId, fireAtMs, false};
  TraceAction(
      "schedule", id,
      {{"channel", notification.channelId}, {"fire_at", clock_.LocalText(fireAtMs)}, {"title", notification.title}});
  Save();
  return id;
}

NotificationStatus LocalNotifications::Status(int id) const {
  // Stays Unavailable when statuses are not readable, whether or not the id exists. The query is
  // traced in either case.
  NotificationStatus status = NotificationStatus::Unavailable;
  if (statusReadable_) {
    auto it = entries_.find(id);
    // Due but not yet marked by Update (this frame, or before the first one after a restart):
    // the phone has shown it already.
    status = it == entries_.end() ? NotificationStatus::Unknown
             : Due(it->second)    ? NotificationStatus::Delivered
                                  : NotificationStatus::Scheduled;
  }
  TraceAction("status", id, {{"status", NotificationStatusName(status)}});
  return status;
}

// Answers for delivered entries too, as long as they are kept, and does not depend on
// statusReadable_.
std::optional<std::int64_t> LocalNotifications::FireTimeMs(int id) const {
  auto it = entries_.find(id);
  if (it == entries_.end()) return std::nullopt;
  return it->second.fireAtMs;
}

// Goes by Due rather than the delivered mark alone, so an entry whose time has come is left out
// even before Update marks it.
std::vector<int> LocalNotifications::PendingIds() const {
  std::vector<int> out;
  for (const auto& [id, entry] : entries_) {
    if (!Due(entry)) out.push_back(id);
  }
  return out;
}

// Removes the entry whether it is pending or already delivered. An unknown id does nothing: no
// trace and no write.
void LocalNotifications::Cancel(int id) {
  if (!entries_.erase(id)) return;
  TraceAction("cancel", id);
  Save();
}

// Removes entries that are due, including those Update has not marked yet; these then never get a
// "delivered" trace. The action is traced even with a count of 0, but the file is written only if
// something went.
void LocalNotifications::CancelAllDisplayed() {
  const std::size_t removed = std::erase_if(entries_, [this](const auto& entry) { return Due(entry.second); });
  TraceAction("cancel_displayed", 0, {{"count", removed}});
  if (removed > 0) Save();
}

// Forgets pending and delivered entries alike. Channels stay, and so does nextId_, so the ids just
// cancelled are not handed out again.
void LocalNotifications::CancelAll() {
  // The count must be taken before the map is cleared.
  const std::size_t removed = entries_.size();
  entries_.clear();
  TraceAction("cancel_all", 0, {{"count", removed}});
  if (removed > 0) Save();
}

void LocalNotifications::Update() {
  // One reading of the clock serves the whole pass, so all entries are judged against the same
  // moment.
  const std::int64_t now = NowMs();
  bool changed = false;
  for (auto& [id, entry] : entries_) {
    // The mark makes each delivery traced once. A fire time equal to now counts as reached. An
    // entry that fell due while the app was not running is caught here by the first Update after
    // loading.
    if (entry.delivered || entry.fireAtMs > now) continue;
    entry.delivered = true;
    changed = true;
    TraceAction("delivered", id);
  }
  // Without a new delivery the file is left alone, which spares a write on each call.
  if (!changed) return;
  // Trimming comes before saving so that the file does not keep entries just dropped from memory.
  ForgetOldDelivered();
  Save();
}

// Bounds how many delivered entries pile up in memory and in the file. A dropped id is afterwards
// Unknown to Status.
void LocalNotifications::ForgetOldDelivered() {
  std::vector<std::pair<std::int64_t, int>> delivered;
  for (const auto& [id, entry] : entries_) {
    if (entry.delivered) delivered.push_back({entry.fireAtMs, id});
  }
  if (delivered.size() <= kKeptDelivered) return;
  // Pairs sort by fire time and then by id, which puts the oldest first and settles ties the same
  // way each time.
  std::sort(delivered.begin(), delivered.end());
  // Stops with the newest kKeptDelivered left: two entries over the limit means that indexes 0 and
  // 1 are erased.
  for (std::size_t i = 0; i + kKeptDelivered < delivered.size(); ++i) entries_.erase(delivered[i].second);
}

// Only the id is required. Any other malformed member falls back to its own default while the
// well-formed ones are kept, and one warning covers them all.
void LocalNotifications::LoadChannel(const nlohmann::json& c, const std::string& where) {
  if (!c.is_object() || !c.contains("id") || !c["id"].is_string() || c["id"].get<std::string>().empty()) {
    Log::Warning("notifications: channel " + Shown(c) + where + " has no id; skipped");
    return;
  }
  NotificationChannel channel;
  channel.id = c["id"].get<std::string>();
  const auto name = TextMember(c, "name");
  const auto description = TextMember(c, "description");
  const auto importance = ImportanceMember(c);
  const auto bypass = BoolMember(c, "bypass_dnd", false);
  const auto badge = BoolMember(c, "show_badge", false);
  const auto lights = BoolMember(c, "enable_lights", false);
  const auto vibration = BoolMember(c, "enable_vibration", false);
  const auto pattern = PatternMember(c);
  const auto visibility = VisibilityMember(c);
  if (!name || !description || !importance || !bypass || !badge || !lights || !vibration || !pattern || !visibility) {
    Log::Warning("notifications: channel \"" + channel.id + "\"" + where + " has malformed members; defaults used");
  }
  channel.name = name.value_or("");
  channel.description = description.value_or("");
  channel.importance = importance.value_or(NotificationImportance::Default);
  channel.bypassDoNotDisturb = bypass.value_or(false);
  channel.showBadge = badge.value_or(false);
  channel.enableLights = lights.value_or(false);
  channel.enableVibration = vibration.value_or(false);
  channel.vibrationPattern = pattern.value_or(std::vector<std::int64_t>{});
  channel.lockScreenVisibility = visibility.value_or(LockScreenVisibility::Private);
  // When the file lists an id twice, the later channel wins.
  channels_[channel.id] = std::move(channel);
}

// Restores the state without tracing or saving. Each section is read on its own, so one that is
// missing or of the wrong type does not stop the others.
void LocalNotifications::Load() {
  const nlohmann::json document = ReadJsonDataFile(file_, kFormatVersion, "notifications");
  if (document.is_null()) return;
  const std::string where = " in " + file_.string();

  if (auto channels = document.find("channels"); channels != document.end() && channels->is_array()) {
    for (const nlohmann::json& c : *channels) LoadChannel(c, where);
  }

  if (auto list = document.find("notifications"); list != document.end() && list->is_array()) {
    for (const nlohmann::json& n : *list) {
      // The order of the tests matters: each member is looked up only once it is known to exist,
      // and the id's range is checked before it is read as an int.
      const bool shaped = n.is_object() && n.contains("id") && n["id"].is_number_integer() && n["id"] > 0 &&
                          n["id"] <= std::numeric_limits<int>::max() && n.contains("fire_at_ms") &&
                          n["fire_at_ms"].is_number_integer();
      // A badly shaped entry gives no title, text or channel, so the single test below also covers
      // a bad id or fire time.
      const auto title = shaped ? TextMember(n, "title") : std::nullopt;
      const auto body = shaped ? TextMember(n, "text") : std::nullopt;
      const auto channel = shaped ? TextMember(n, "channel") : std::nullopt;
      if (!title || !body || !channel) {
        Log::Warning("notifications: entry " + Shown(n) + where + " is malformed; skipped");
        continue;
      }
      const int id = n["id"].get<int>();
      // A missing or non-boolean mark counts as not delivered, so Update will deliver the entry
      // once its time has come.
      const bool delivered = n.contains("delivered") && n["delivered"].is_boolean() && n["delivered"].get<bool>();
      entries_[id] = Entry{*title, *body, *channel, n["fire_at_ms"].get<std::int64_t>(), delivered};
      // Moves past each loaded id, so new ids stay clear of them even if the file has no usable
      // next_id.
      nextId_ = NextIdAfter(nextId_, id);
    }
  }

  if (auto next = document.find("next_id");
      next != document.end() && next->is_number_integer() && *next > 0 && *next <= std::numeric_limits<int>::max()) {
    // Ids of cancelled notifications are not given again, even after a restart.
    nextId_ = std::max(nextId_, next->get<int>());
  }
}

// Writes the complete state under the keys Load reads; a key renamed here must be renamed there
// too.
void LocalNotifications::Save() const {
  nlohmann::json channels = nlohmann::json::array();
  for (const auto& [id, c] : channels_) {
    channels.push_back({{"id", c.id},
                        {"name", c.name},
                        {"description", c.description},
                        {"importance", NotificationImportanceName(c.importance)},
                        {"bypass_dnd", c.bypassDoNotDisturb},
                        {"show_badge", c.showBadge},
                        {"enable_lights", c.enableLights},
                        {"enable_vibration", c.enableVibration},
                        {"vibration_pattern", c.vibrationPattern},
                        {"lock_screen_visibility", LockScreenVisibilityName(c.lockScreenVisibility)}});
  }
  nlohmann::json list = nlohmann::json::array();
  for (const auto& [id, e] : entries_) {
    // Load takes the time from fire_at_ms alone; fire_at is the same moment as local text for a
    // reader of the file. Saving the delivered mark keeps a restart from delivering the entry a
    // second time.
    list.push_back({{"id", id},
                    {"title", e.title},
                    {"text", e.text},
                    {"channel", e.channelId},
                    {"fire_at_ms", e.fireAtMs},
                    {"fire_at", clock_.LocalText(e.fireAtMs)},
                    {"delivered", e.delivered}});
  }
  WriteJsonDataFile(file_, kFormatVersion, {{"next_id", nextId_}, {"channels", channels}, {"notifications", list}});
}

}  // namespace sf
