// The trace: one JSON object per line for everything a player would notice (screen switches,
// sounds, vibrations, ads, analytics events, level results, coins). Tests and the headless runner
// read it instead of poking into objects.
//
// Line format (stable; new keys may be added, none renamed):
//   {"event":"NAME","frame":N,"real":R,"time":G, ...event fields}   (keys in alphabetical order)
// frame: frame number (1 = first frame); time: game seconds; real: real seconds (both rounded to
// the millisecond); event: what happened. Fields per event are documented where it is written.
//
// The file gets every line. Memory keeps only what readers ask for: a window of the latest lines
// (KeepLines), all of them by default, so a long run that keeps none stays flat. A reader that
// follows the trace as it grows keeps a count of lines read and compares it with written().
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdio>
#include <deque>
#include <limits>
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

  /// KeepLines value that keeps every line.
  static constexpr std::size_t kAllLines = std::numeric_limits<std::size_t>::max();

  /// Starts writing lines to `path` (truncates). False, with an error line, if it cannot be opened.
  bool Open(const std::string& path);
  /// Closes the file. False, with an error line, if a line could not be written whole.
  bool Close();

  /// Writes one event. `fields` must be a JSON object (or null for none). A line the file does
  /// not take (a full disk) is an error line, once, and failed() from then on.
  void Write(std::string_view event, nlohmann::json fields = nullptr);

  /// The latest lines kept in memory, oldest first (every line unless KeepLines limited them).
  const std::deque<nlohmann::json>& lines() const { return lines_; }
  /// Kept lines of one event kind.
  std::vector<nlohmann::json> Events(std::string_view event) const;
  /// Keeps at most the latest `count` lines in memory (0: none; kAllLines: all, the default).
  void KeepLines(std::size_t count);
  /// Lines written since start, kept or not; lines()[i] is line number written() - lines().size() + i.
  std::size_t written() const { return written_; }
  /// Whether a line could not be written to the file.
  bool failed() const { return failed_; }

 private:
  void WriteFailed();

  const Clock& clock_;
  std::FILE* file_ = nullptr;
  std::string path_;
  std::deque<nlohmann::json> lines_;
  std::size_t keep_ = kAllLines;
  std::size_t written_ = 0;
  bool failed_ = false;
};

}  // namespace sf
