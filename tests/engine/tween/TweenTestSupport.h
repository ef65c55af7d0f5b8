// A runtime in a temporary folder with one scene object to tween, and a log recorder: what every
// tween test starts from.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"

namespace sf::test {

/// Records warning lines while alive.
class WarningRecorder {
 public:
  WarningRecorder() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) {
      if (level != LogLevel::Info) lines.emplace_back(line);
    });
  }
  ~WarningRecorder() { Log::RemoveSink(id_); }
  WarningRecorder(const WarningRecorder&) = delete;
  WarningRecorder& operator=(const WarningRecorder&) = delete;
  std::vector<std::string> lines;

 private:
  int id_ = 0;
};

inline RuntimeOptions TweenOptions() {
  RuntimeOptions o;
  const auto dir = std::filesystem::temp_directory_path() / ("squadfire-tween-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  return o;
}

struct TweenFixture : ::testing::Test {
  Runtime runtime{TweenOptions()};
  TweenSystem& tweens = runtime.tweens();
  SceneObject& object = runtime.scene().CreateObject("mover");
  Transform& transform = object.transform();
};

}  // namespace sf::test
