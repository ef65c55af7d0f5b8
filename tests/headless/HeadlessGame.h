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

/// A temporary copy of the shipped assets, removed with the object, so a test can change which
/// stage level 1 plays without touching the real ones.
class AssetCopy {
 public:
  AssetCopy() { std::filesystem::copy(SourceAssets(), path_, std::filesystem::copy_options::recursive); }
  ~AssetCopy() { std::filesystem::remove_all(path_); }
  AssetCopy(const AssetCopy&) = delete;
  AssetCopy& operator=(const AssetCopy&) = delete;
  const std::filesystem::path& path() const { return path_; }
  operator const std::filesystem::path&() const { return path_; }
  /// Level 1 plays the shipped stage `stage` ("TestStage": a panel, a gate, captives, a wall, four
  /// enemies and the base on a short road).
  void PlayFirst(const std::string& stage) const {
    std::filesystem::copy_file(path_ / ("Prefabs/Stages/" + stage + ".prefab"), path_ / "Prefabs/Stages/Stage1.prefab",
                               std::filesystem::copy_options::overwrite_existing);
  }

 private:
  std::filesystem::path path_ = TempFolder("assets");
};

/// Scenario steps that take a new profile from boot into play: PLAY, then the first-run tutorial
/// closed; the level runs from here.
inline constexpr const char* kIntoPlay =
    "wait-state MENU 20\n"
    "tap Canvas/MainMenu/Play\n"
    "frames 3\n"
    "expect-state INGAME\n"
    "tap Canvas/Gameplay/Tutorial/Close\n"
    "frames 2\n";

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
