// Shared by the input tests: a runtime in a temporary folder with a scripted input source.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/platform/Screen.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

struct InputFixture : ::testing::Test {
  TempFolder folder{"input"};
  Runtime runtime{TempRuntimeOptions(folder)};
  Input& input = runtime.input();
  Screen& screen = runtime.screen();
  ScriptedInputSource& script = input.UseScript();
};

}  // namespace sf::test
