// The trace: one JSON object per line for everything a player would notice (screen switches,
// sounds, vibrations, ads, analytics events, level results, coins). Tests and the headless runner
// read it instead of poking into objects.
//
// Line format (stable; new keys may be added, none renamed):
//   {"event":"NAME","frame":N,"real":R,"time":G, ...event fields}   (keys in alphabetical order)
// frame: frame number (1 = first frame); time: game seconds; real: real seconds (both rounded to
// the millisecond); event: what happened. Fields per event are documented where it is written.
// Main thread only.
#pragma once

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

class Clock;

class Trace {
 public:
  explicit Trace(const Clock& clock) : clock_(clock) {}
  ~Trace();
  Trace(const Trace&) = delete;
  Trace& operator=(const Trace&) = delete;

  /// Starts writing lines to `path` (truncates). False, with an error line, if it cannot be opened.
  bool Open(const std::string& path);
  void Close();

  /// Writes one event. `fields` must be a JSON object (or null for none).
  void Write(std::string_view event, nlohmann::json fields = nullptr);

  /// Every line written since start (kept in memory for tests and the headless summary).
  const std::vector<nlohmann::json>& lines() const { return lines_; }
  /// Lines of one event kind.
  std::vector<nlohmann::json> Events(std::string_view event) const;
  /// Keep lines in memory (default on). Long soak runs may turn it off.
  void SetKeepInMemory(bool keep) { keep_ = keep; }

 private:
  const Clock& clock_;
  std::FILE* file_ = nullptr;
  std::vector<nlohmann::json> lines_;
  bool keep_ = true;
};

}  // namespace sf
