#include "engine/platform/services/LocalAnalytics.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/DataFile.h"

namespace sf {

namespace {
std::string Line(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }
}  // namespace

LocalAnalytics::LocalAnalytics(Runtime& runtime, std::filesystem::path dataDir, std::filesystem::path remoteConfigFile)
    : runtime_(runtime), eventsFile_(dataDir / "analytics.jsonl"), remoteConfigFile_(std::move(remoteConfigFile)) {}

void LocalAnalytics::Initialize() {
  if (initialized_) {
    Log::Warning("analytics: initialised twice; the second time is ignored");
    return;
  }
  initialized_ = true;
  runtime_.trace().Write("analytics", {{"kind", "initialize"}});
  const double real = std::round(runtime_.clock().realTime() * 1000.0) / 1000.0;
  Append({{"kind", "initialize"}, {"frame", runtime_.clock().frame()}, {"real", real}});
}

void LocalAnalytics::ProgressionEvent(ProgressionStatus status, std::string_view name) {
  if (name.empty()) {
    Log::Warning("analytics: a progression event needs a name; ignored");
    return;
  }
  const std::string_view kind = ProgressionStatusName(status);
  runtime_.trace().Write("analytics", {{"kind", kind}, {"name", name}});

  const double real = std::round(runtime_.clock().realTime() * 1000.0) / 1000.0;
  Append({{"kind", kind}, {"name", name}, {"frame", runtime_.clock().frame()}, {"real", real}});
}

namespace {
// Bytes of `file` up to and with its last newline (0 when it has none, or is missing).
std::uintmax_t WholeLinesSize(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  if (!in) return 0;
  std::streamoff at = in.tellg();
  // Lines are short: look back over the last few kilobytes only.
  constexpr std::streamoff kLookBack = 1 << 16;
  std::string tail(static_cast<std::size_t>(std::min(at, kLookBack)), '\0');
  in.seekg(at - static_cast<std::streamoff>(tail.size()));
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  const std::size_t newline = tail.rfind('\n');
  if (newline == std::string::npos) return at > kLookBack ? static_cast<std::uintmax_t>(at) : 0;
  return static_cast<std::uintmax_t>(at - static_cast<std::streamoff>(tail.size()) +
                                     static_cast<std::streamoff>(newline) + 1);
}
}  // namespace

void LocalAnalytics::Append(const nlohmann::ordered_json& line) {
  std::error_code ec;
  std::filesystem::create_directories(eventsFile_.parent_path(), ec);
  // Something else in the file's place (a folder, a named pipe that would block the append) is
  // moved out of the way, as a broken data file is.
  const std::filesystem::file_status status = std::filesystem::status(eventsFile_, ec);
  if (!ec && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
    const std::filesystem::path aside = KeepFileAside(eventsFile_);
    Log::Error("analytics: " + eventsFile_.string() + " is not a regular file" +
               (aside.empty() ? "" : "; kept aside as " + aside.filename().string()));
  }
  // Opened per event: events are rare, and a line written whole survives the app being killed.
  // The file holds whole lines only: a line cut short (a kill or a full disk in the middle of a
  // write) is cut back to the last whole line before the next is added.
  const std::uintmax_t whole = WholeLinesSize(eventsFile_);
  if (std::filesystem::exists(eventsFile_, ec) && std::filesystem::file_size(eventsFile_, ec) != whole) {
    std::filesystem::resize_file(eventsFile_, whole, ec);
  }
  const std::string text = line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
  {
    std::ofstream out(eventsFile_, std::ios::app | std::ios::binary);
    out << text << '\n';
    out.flush();
    if (out) return;
  }
  std::filesystem::resize_file(eventsFile_, whole, ec);
  Log::Error("analytics: cannot append to " + eventsFile_.string() + " (disk full?); event " + text + " lost");
}

void LocalAnalytics::FetchAsync(FetchCallback done) {
  fetchAsked_ = true;
  waiting_.push_back(std::move(done));
}

std::string LocalAnalytics::GetString(std::string_view key, std::string_view fallback) const {
  auto it = values_.find(key);
  return it == values_.end() ? std::string(fallback) : it->second;
}

void LocalAnalytics::CollectDue(std::vector<ServiceWorker::Job>& jobs) {
  if (!fetchAsked_) return;
  fetchAsked_ = false;
  jobs.push_back([this, file = remoteConfigFile_, callbacks = std::move(waiting_)]() mutable {
    // Reading the file is the slow part a real service does off the main thread.
    FetchResult result = ReadRemoteConfig(file);
    return std::function<void()>([this, result = std::move(result), callbacks = std::move(callbacks)]() mutable {
      values_ = std::move(result.values);
      ready_ = true;
      runtime_.trace().Write("remote_config", {{"fetched", result.fetched}, {"keys", values_.size()}});
      for (FetchCallback& done : callbacks) {
        if (done) done(result.fetched);
      }
    });
  });
  waiting_.clear();
}

LocalAnalytics::FetchResult LocalAnalytics::ReadRemoteConfig(const std::filesystem::path& file) {
  FetchResult result;
  const DataFileRead read = ReadDataFile(file);
  // Nothing configured: every value is its default, and that is no news.
  if (read.outcome == DataFileRead::Missing) return result;
  if (read.outcome == DataFileRead::Unreadable) {
    Log::Warning("remote config: " + file.string() + " " + read.problem + "; every value is its default");
    return result;
  }
  nlohmann::json document;
  std::string error;
  if (!ParseBoundedJson(read.text, document, error) || !document.is_object()) {
    Log::Warning("remote config: " + file.string() + " is not a JSON object; every value is its default");
    return result;
  }
  for (const auto& [key, value] : document.items()) {
    if (value.is_string()) {
      result.values.emplace(key, value.get<std::string>());
    } else {
      Log::Warning("remote config: \"" + key + "\" in " + file.string() + " is " + Line(value) +
                   ", not a string; it gives its default");
    }
  }
  result.fetched = true;
  return result;
}

}  // namespace sf
