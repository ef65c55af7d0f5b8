// Shared by the input tests: a runtime in a temporary folder with a scripted input source.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"

namespace sf::test {

inline RuntimeOptions InputOptions(const std::string& name) {
  RuntimeOptions o;
  auto dir = std::filesystem::temp_directory_path() / ("squadfire-input-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  return o;
}

struct InputFixture : ::testing::Test {
  Runtime runtime{InputOptions("input")};
  Input& input = runtime.input();
  Screen& screen = runtime.screen();
  ScriptedInputSource& script = input.UseScript();
};

}  // namespace sf::test
