// Watching the log from a test: a recorder of every line written while it lives, with counts and
// look-ups by level and text, and a quiet scope that keeps expected warnings off the console.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace sf::test {

/// Keeps every log line written while it lives, oldest first.
class LogRecorder {
 public:
  /// Whether the lines still go to stderr while the recorder lives.
  enum class Echo { Keep, Off };
  /// One line as the log wrote it.
  struct Line {
    LogLevel level;
    std::string text;
  };

  explicit LogRecorder(Echo echo = Echo::Keep);
  ~LogRecorder();
  LogRecorder(const LogRecorder&) = delete;
  LogRecorder& operator=(const LogRecorder&) = delete;

  /// Every line kept, oldest first.
  const std::vector<Line>& lines() const { return lines_; }
  /// The texts of the lines of `level`, oldest first.
  std::vector<std::string> Lines(LogLevel level) const;
  /// The texts of the warnings and errors, oldest first.
  std::vector<std::string> Problems() const;

  /// How many lines of `level` there are.
  int Count(LogLevel level) const;
  /// How many lines of `level` contain `part`.
  int Count(LogLevel level, std::string_view part) const;
  /// Whether a line of `level` contains `part`.
  bool Contains(LogLevel level, std::string_view part) const { return Count(level, part) > 0; }
  /// How many warnings and errors contain `part`.
  int CountProblems(std::string_view part) const;
  /// Whether a warning or error contains every one of `parts`.
  bool HasProblem(std::initializer_list<std::string_view> parts) const;
  /// How many lines of any level are exactly `text`.
  int CountExactly(std::string_view text) const;
  /// How many lines of any level contain `part`.
  int CountAny(std::string_view part) const;
  /// The index of the first line of any level that starts with `prefix`, or -1.
  int IndexOf(std::string_view prefix) const;

  /// Whether no warning or error was written.
  bool NoProblems() const { return Problems().empty(); }
  /// Forgets the lines kept so far.
  void Clear() { lines_.clear(); }

  /// Every line as "LEVEL text", one a line: for failure messages.
  std::string Dump() const;

 private:
  int id_ = 0;
  bool quiet_ = false;
  std::vector<Line> lines_;
};

/// Keeps log lines off stderr while it lives (tests that warn on purpose).
class QuietLog {
 public:
  QuietLog() { Log::SetEcho(false); }
  ~QuietLog() { Log::SetEcho(true); }
  QuietLog(const QuietLog&) = delete;
  QuietLog& operator=(const QuietLog&) = delete;
};

}  // namespace sf::test
