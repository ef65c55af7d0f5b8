// The analytics service as the game sees it: progression events (a level started, completed or
// failed) and remote configuration (string values the game reads after a fetch). The engine's
// implementation is LocalAnalytics.
//
// Main thread only. The fetch's callback runs on the main thread in the frame's hand-over phase.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace sf {

/// Where the player is in a progression.
enum class ProgressionStatus { Start, Complete, Fail };

/// "start", "complete" or "fail".
std::string_view ProgressionStatusName(ProgressionStatus status);

class Analytics {
 public:
  /// Gets whether the fetch reached the values (false: defaults only, still ready).
  using FetchCallback = std::function<void(bool fetched)>;

  virtual ~Analytics() = default;

  /// Starts the service for this run (once, before the game reports anything). Events sent
  /// before it are still recorded.
  virtual void Initialize() = 0;

  /// Records that progression `name` (e.g. "Level3") started, was completed or failed.
  virtual void ProgressionEvent(ProgressionStatus status, std::string_view name) = 0;

  /// Fetches the remote configuration; when it arrives the configuration is ready and `done`
  /// (may be empty) runs. Fetching again refreshes the values.
  virtual void FetchAsync(FetchCallback done) = 0;
  /// Whether a fetch has completed (the values are what they will be).
  virtual bool IsReady() const = 0;
  /// The remote string under `key`, or `fallback` (always before the first fetch completes).
  virtual std::string GetString(std::string_view key, std::string_view fallback = "") const = 0;
};

}  // namespace sf
