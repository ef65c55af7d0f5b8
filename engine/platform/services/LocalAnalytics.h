// The engine's analytics service. Progression events are appended, one JSON object per line, to
// dataDir/"analytics.jsonl" (kept across runs):
//   {"kind":"start","name":"Level3","frame":120,"real":2.0}
// (frame: the runtime's frame; real: its real seconds, so headless runs write the same lines.)
// Remote configuration comes from a JSON object of strings in dataDir/"remote_config.json", or the
// file named by the setting "remote_config.path": {"inter_playCount": "3", "banner_on": "1"}.
// The file is read on the worker thread; the values and IsReady() change on the main thread in the
// hand-over phase of the frame in which the fetch was asked for (or the next frame, when asked
// during a hand-over). A missing file is normal (nothing was configured) and quiet; a malformed
// file, or a value that is not a string, is a warning. Either way the affected keys give their
// defaults, and the configuration still becomes ready.
//
// Initialize appends {"kind":"initialize","frame":...,"real":...} to the events file.
//
// Trace: "analytics" {kind: initialize} when the service starts, {kind: start|complete|fail,
// name} per event; "remote_config" {fetched, keys} when a fetch completes.
//
// Main thread only, except what Services hands to the worker.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/platform/services/Analytics.h"
#include "engine/platform/services/ServiceWorker.h"

namespace sf {

class Runtime;

class LocalAnalytics final : public Analytics {
 public:
  /// Events go to `dataDir`/"analytics.jsonl"; remote values come from `remoteConfigFile`.
  LocalAnalytics(Runtime& runtime, std::filesystem::path dataDir, std::filesystem::path remoteConfigFile);

  void Initialize() override;
  void ProgressionEvent(ProgressionStatus status, std::string_view name) override;
  void FetchAsync(FetchCallback done) override;
  bool IsReady() const override { return ready_; }
  std::string GetString(std::string_view key, std::string_view fallback = "") const override;

  /// Whether Initialize has run.
  bool initialized() const { return initialized_; }
  /// Where events are appended.
  const std::filesystem::path& eventsFile() const { return eventsFile_; }
  /// Where remote values come from.
  const std::filesystem::path& remoteConfigFile() const { return remoteConfigFile_; }

  /// Adds to `jobs` the fetch asked for since the last call, if any. Called by Services::Tick.
  void CollectDue(std::vector<ServiceWorker::Job>& jobs);

 private:
  struct FetchResult {
    bool fetched = false;
    std::map<std::string, std::string, std::less<>> values;
  };
  static FetchResult ReadRemoteConfig(const std::filesystem::path& file);
  /// Appends one line to the events file.
  void Append(const nlohmann::ordered_json& line);

  Runtime& runtime_;
  std::filesystem::path eventsFile_;
  std::filesystem::path remoteConfigFile_;
  std::map<std::string, std::string, std::less<>> values_;
  std::vector<FetchCallback> waiting_;  // callbacks of the fetch not yet handed to the worker
  bool fetchAsked_ = false;
  bool ready_ = false;
  bool initialized_ = false;
};

}  // namespace sf
