// Helpers for the preferences tests: a fresh temporary folder per test and a log recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace sf::test {

/// Records log lines while alive (and keeps them off stderr).
class LogRecorder {
 public:
  LogRecorder() {
    Log::SetEcho(false);
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
  }
  ~LogRecorder() {
    Log::RemoveSink(id_);
    Log::SetEcho(true);
  }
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

/// A fixture with an empty folder of its own, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("squadfire-prefs-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  static std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  static void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary) << text;
  }

  std::filesystem::path dir_;
};

}  // namespace sf::test
