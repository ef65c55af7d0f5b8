// Small helpers shared by the core tests: a runtime in a temporary folder and a log recorder.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace sf::test {

/// Records log lines while alive.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
  }
  ~LogRecorder() { Log::RemoveSink(id_); }
  bool Contains(LogLevel level, std::string_view part) const {
    for (auto& [l, text] : lines_) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::size_t Count(LogLevel level) const {
    std::size_t n = 0;
    for (auto& [l, text] : lines_) n += l == level;
    return n;
  }

 private:
  int id_ = 0;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

inline RuntimeOptions TempOptions(const std::string& name) {
  RuntimeOptions o;
  auto dir = std::filesystem::temp_directory_path() / ("squadfire-core-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  return o;
}

}  // namespace sf::test
