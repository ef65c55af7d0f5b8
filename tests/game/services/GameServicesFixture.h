// Shared by the game-services tests: a runtime over a temporary asset folder the test fills with
// small fixture files (WAV clips, effect prefabs) and frame-driving helpers. The log stays off
// the console.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// A runtime over a fresh temporary folder (assets under "assets", data under "data"). Warnings are
/// kept off the console, and the debug log is on so the game's own warnings can be checked.
class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() {
    std::filesystem::create_directories(root());
    Vesk::isDebugBuild = true;
    RegisterGameComponents();
  }
  ~ServicesFixture() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
  }

  /// Makes the runtime (after the test has written its fixture files, if it likes), replacing
  /// an earlier one on the same data folder; `settings` as from the command line.
  sf::Runtime& Start(std::filesystem::path assetRoot = {}, std::map<std::string, std::string> settings = {},
                     std::uint64_t seed = 1) {
    runtime_.reset();
    sf::RuntimeOptions options;
    options.seed = seed;
    options.assetRoot = assetRoot.empty() ? root() : assetRoot;
    options.dataDir = dir_.path() / "data";
    options.settings = std::move(settings);
    runtime_ = std::make_unique<sf::Runtime>(options);
    return *runtime_;
  }

  /// Writes `bytes` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& bytes) { dir_.Write("assets/" + relative, bytes); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  std::filesystem::path root() const { return dir_.path() / "assets"; }
  /// Game seconds since start.
  double Now() { return runtime_->clock().time(); }
  /// Runs headless frames until `done` holds, at most `limit` frames; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) { return test::RunUntil(*runtime_, done, limit); }
  /// Runs headless frames for `seconds` of real time (game time too at time scale 1).
  void RunSeconds(double seconds) {
    runtime_->RunFrames(static_cast<int>(seconds / sf::Runtime::kHeadlessFrame + 0.5));
  }
  std::vector<nlohmann::json> Events(std::string_view event) { return runtime_->trace().Events(event); }

 private:
  QuietLog quiet_;
  TempFolder dir_{"game-services"};
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
