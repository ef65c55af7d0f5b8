// Helpers shared by the drawing-data and particle tests: a seeded runtime in a temporary folder
// and a recorder of log lines.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace sf::test {

/// Options for a headless runtime whose files live in a fresh temporary folder of this test.
inline RuntimeOptions RenderOptions(std::uint64_t seed = 7) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  const std::string name = info ? std::string(info->test_suite_name()) + "-" + info->name() : "render";
  auto dir = std::filesystem::temp_directory_path() / ("squadfire-render-" + std::to_string(::getpid())) / name;
  std::filesystem::create_directories(dir);
  RuntimeOptions o;
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  o.seed = seed;
  return o;
}

/// Records log lines while alive.
class LogLines {
 public:
  LogLines() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level == LogLevel::Warning) warnings_.emplace_back(line);
    });
  }
  ~LogLines() { Log::RemoveSink(id_); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  /// Warning lines so far.
  const std::vector<std::string>& warnings() const { return warnings_; }
  /// Warning lines containing `part`.
  int WarningsWith(std::string_view part) const {
    int n = 0;
    for (const auto& w : warnings_) n += w.find(part) != std::string::npos;
    return n;
  }

 private:
  int id_ = 0;
  std::vector<std::string> warnings_;
};

}  // namespace sf::test
