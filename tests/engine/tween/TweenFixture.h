// A runtime in a temporary folder with one scene object to tween: what every tween test starts
// from.
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

struct TweenFixture : ::testing::Test {
  TempFolder folder{"tween"};
  Runtime runtime{TempRuntimeOptions(folder)};
  TweenSystem& tweens = runtime.tweens();
  SceneObject& object = runtime.scene().CreateObject("mover");
  Transform& transform = object.transform();
};

}  // namespace sf::test
