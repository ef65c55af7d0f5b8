/*
 * Registers a sink with the global log for the object's lifetime and stores each line with its
 * level. The queries are linear scans over that one list, so their results cover what was written
 * since construction or the last Clear.
 */
#include "tests/support/LogRecorder.h"

namespace sf::test {

namespace {
// Whatever is not Info counts as a problem, which is the one definition behind all the problem
// queries.
bool IsProblem(LogLevel level) { return level != LogLevel::Info; }
bool Has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
}  // namespace

LogRecorder::LogRecorder(Echo echo) : quiet_(echo == Echo::Off) {
  if (quiet_) Log::SetEcho(false);
  // The sink captures `this`, so the recorder must stay at one address, hence the deleted copies.
  // The view is copied into a string the recorder owns.
  id_ = Log::AddSink([this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
}

LogRecorder::~LogRecorder() {
  // The sink goes first, so the log holds no pointer to a recorder whose lines are being
  // destroyed.
  Log::RemoveSink(id_);
  if (quiet_) Log::SetEcho(true);
}

std::vector<std::string> LogRecorder::Lines(LogLevel level) const {
  std::vector<std::string> out;
  for (const Line& line : lines_) {
    if (line.level == level) out.push_back(line.text);
  }
  return out;
}

std::vector<std::string> LogRecorder::Problems() const {
  std::vector<std::string> out;
  for (const Line& line : lines_) {
    if (IsProblem(line.level)) out.push_back(line.text);
  }
  return out;
}

int LogRecorder::Count(LogLevel level) const {
  int n = 0;
  // The comparison adds 1 when true and 0 when false.
  for (const Line& line : lines_) n += line.level == level;
  return n;
}

int LogRecorder::Count(LogLevel level, std::string_view part) const {
  int n = 0;
  for (const Line& line : lines_) n += line.level == level && Has(line.text, part);
  return n;
}

int LogRecorder::CountProblems(std::string_view part) const {
  int n = 0;
  for (const Line& line : lines_) n += IsProblem(line.level) && Has(line.text, part);
  return n;
}

bool LogRecorder::HasProblem(std::initializer_list<std::string_view> parts) const {
  for (const Line& line : lines_) {
    if (!IsProblem(line.level)) continue;
    // All parts must occur in the same line, in any order. With no parts this stays true, so the
    // first problem line matches.
    bool all = true;
    for (std::string_view part : parts) all = all && Has(line.text, part);
    if (all) return true;
  }
  return false;
}

int LogRecorder::CountExactly(std::string_view text) const {
  int n = 0;
  for (const Line& line : lines_) n += line.text == text;
  return n;
}

int LogRecorder::CountAny(std::string_view part) const {
  int n = 0;
  for (const Line& line : lines_) n += Has(line.text, part);
  return n;
}

int LogRecorder::IndexOf(std::string_view prefix) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // Searching backwards from position 0 can match only at the very start, so a prefix found
    // later in the line does not count.
    if (lines_[i].text.rfind(prefix, 0) == 0) return static_cast<int>(i);
  }
  return -1;
}

std::string LogRecorder::Dump() const {
  std::string out;
  for (const Line& line : lines_) out += std::string(Log::LevelName(line.level)) + " " + line.text + "\n";
  return out;
}

}  // namespace sf::test
