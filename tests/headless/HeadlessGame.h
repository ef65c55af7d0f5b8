// Plays the real game headless, on the real assets (or a copy of them), in a temporary data folder.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/GameBoot.h"
#include "app/Scenario.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace squadfire::test {

inline std::filesystem::path SourceAssets() { return std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets"; }

/// A fresh folder under the system's temporary folder, removed by the test that made it.
inline std::filesystem::path TempFolder(const std::string& name) {
  static int counter = 0;
  auto dir = std::filesystem::temp_directory_path() /
             ("squadfire-headless-" + name + "-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

/// Log lines seen while alive.
struct LogCapture {
  std::vector<std::pair<sf::LogLevel, std::string>> lines;
  int id = sf::Log::AddSink([this](sf::LogLevel l, std::string_view s) { lines.emplace_back(l, std::string(s)); });
  ~LogCapture() { sf::Log::RemoveSink(id); }
  bool Has(sf::LogLevel level, std::string_view part) const {
    for (auto& [l, s] : lines) {
      if (l == level && s.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

/// One run of the game: a runtime prepared as the executable prepares it.
class HeadlessGame {
 public:
  explicit HeadlessGame(std::filesystem::path dataDir, std::filesystem::path assets = SourceAssets(),
                        std::uint64_t seed = 1) {
    sf::RuntimeOptions o;
    o.dataDir = std::move(dataDir);
    o.assetRoot = std::move(assets);
    o.seed = seed;
    runtime_ = std::make_unique<sf::Runtime>(o);
    PrepareGame(*runtime_);
  }
  sf::Runtime& runtime() { return *runtime_; }
  sf::Trace& trace() { return runtime_->trace(); }

  /// Plays a scenario script; fails the test with the step's error.
  ::testing::AssertionResult Play(const std::string& script) {
    std::string error;
    auto scenario = Scenario::Parse(script, error);
    if (!scenario) return ::testing::AssertionFailure() << error;
    const ScenarioResult r = scenario->Run(*runtime_);
    if (!r.ok) return ::testing::AssertionFailure() << r.error;
    return ::testing::AssertionSuccess();
  }

 private:
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
