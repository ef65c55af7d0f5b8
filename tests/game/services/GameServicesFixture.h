// Shared by the game-services tests: a runtime over a temporary asset folder the test fills with
// small fixture files (WAV clips, effect prefabs) and frame-driving helpers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"
#include "tests/support/TestSupport.h"

namespace squadfire::test {

/// A runtime over a fresh temporary folder (assets under "assets", data under "data"). Warnings are
/// kept off the console, and the debug log is on so the game's own warnings can be checked.
class ServicesFixture : public ::testing::Test {
 protected:
  ServicesFixture() : dir_("squadfire-gameservices") {
    std::filesystem::create_directories(root());
    sf::Log::SetEcho(false);
    Vesk::isDebugBuild = true;
    RegisterGameComponents();
  }
  ~ServicesFixture() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
    sf::Log::SetEcho(true);
  }

  /// Makes the runtime (after the test has written its fixture files, if it likes).
  sf::Runtime& Start(std::filesystem::path assetRoot = {}) {
    sf::RuntimeOptions options;
    options.assetRoot = assetRoot.empty() ? root() : assetRoot;
    options.dataDir = dir_.path() / "data";
    runtime_ = std::make_unique<sf::Runtime>(options);
    return *runtime_;
  }

  /// Writes `bytes` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& bytes) {
    const std::filesystem::path file = root() / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
  }
  /// A short mono 16-bit WAV of silence.
  static std::string SilentWav(int frames = 441, int rate = 44100) { return test::SilentWav(frames, rate); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  std::filesystem::path root() const { return dir_.path() / "assets"; }
  /// Game seconds since start.
  double Now() { return runtime_->clock().time(); }
  /// Runs headless frames until `done` holds, at most `limit` frames; whether it came to hold.
  bool RunUntil(const std::function<bool()>& done, int limit = 600) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      runtime_->RunFrame();
    }
    return done();
  }
  /// Runs headless frames for `seconds` of real time (game time too at time scale 1).
  void RunSeconds(double seconds) {
    runtime_->RunFrames(static_cast<int>(seconds / sf::Runtime::kHeadlessFrame + 0.5));
  }
  std::vector<nlohmann::json> Events(std::string_view event) { return runtime_->trace().Events(event); }

 private:
  TempFolder dir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
