// Helpers for the services tests: a runtime in a fresh temporary data folder, and a log recorder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Services.h"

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

/// A fixture with a data folder of its own (removed afterwards) and runtimes made on it.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir_ = std::filesystem::temp_directory_path() / ("squadfire-services-" + name + "-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_ / "data");
  }
  void TearDown() override {
    runtime_.reset();
    std::filesystem::remove_all(dir_);
  }

  RuntimeOptions Options(std::map<std::string, std::string> settings = {}, std::uint64_t seed = 1) const {
    RuntimeOptions o;
    o.dataDir = dir_ / "data";
    o.assetRoot = dir_ / "assets";
    o.seed = seed;
    o.settings = std::move(settings);
    return o;
  }
  /// Replaces the fixture's runtime with a new one on the same data folder.
  Runtime& Start(std::map<std::string, std::string> settings = {}, std::uint64_t seed = 1) {
    runtime_.reset();
    runtime_ = std::make_unique<Runtime>(Options(std::move(settings), seed));
    return *runtime_;
  }
  Services& services() { return runtime_->services(); }
  std::vector<nlohmann::json> Trace(std::string_view event) const { return runtime_->trace().Events(event); }

  void WriteData(const std::string& name, const std::string& text) const {
    std::ofstream(dir_ / "data" / name, std::ios::binary) << text;
  }
  std::vector<std::string> ReadLines(const std::filesystem::path& file) const {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }

  std::filesystem::path dir_;
  std::unique_ptr<Runtime> runtime_;
};

}  // namespace sf::test
