// Animator controllers loaded by asset path.
#include "engine/animation/AnimationLoaders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Writes controller and prefab files into a temporary asset root, builds a runtime over it and
// reads them back through the asset store. Once the animation loaders are registered, a controller
// loads by its path below the root without the extension, and broken JSON gives null and a
// warning. A spawned prefab's animator takes its controller and speed from the fields in the file
// and starts in the controller's default state.
TEST(AnimationLoaders, ControllersLoadByAssetPathAndBrokenOnesAreNothing) {
  test::TempFolder folder{"loaders"};
  auto options = test::TempRuntimeOptions(folder);
  std::filesystem::create_directories(options.assetRoot / "Animators");
  {
    // The unnamed stream is destroyed at the end of its statement, so the file is flushed and
    // closed before anything loads it.
    std::ofstream(options.assetRoot / "Animators/Soldier.controller")
        << R"({"states": [{"name": "Idle", "length": 1}]})";
    std::ofstream(options.assetRoot / "Animators/Broken.controller") << R"({"states": )";
  }
  Runtime runtime(options);
  RegisterAnimationLoaders(runtime.assets());
  auto controller = runtime.assets().Load<AnimatorController>("Animators/Soldier");
  ASSERT_NE(controller, nullptr);
  EXPECT_EQ(controller->name, "Soldier");
  EXPECT_EQ(controller->path, "Animators/Soldier");
  // Recording starts after the good load, so the warning found below comes from the broken
  // controller.
  test::LogRecorder log;
  EXPECT_EQ(runtime.assets().Load<AnimatorController>("Animators/Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not valid JSON"));
}

TEST(AnimationLoaders, APrefabSetsTheAnimatorsControllerAndSpeed) {
  test::TempFolder folder{"prefab"};
  auto options = test::TempRuntimeOptions(folder);
  std::filesystem::create_directories(options.assetRoot / "Animators");
  std::filesystem::create_directories(options.assetRoot / "Prefabs");
  {
    // Idle is listed second, so starting in it shows that defaultState was followed and not the
    // file order.
    std::ofstream(options.assetRoot / "Animators/Enemy.controller")
        << R"({"defaultState": "Idle", "parameters": [{"name": "Hit", "type": "bool", "default": true}],
               "states": [{"name": "Run", "length": 1}, {"name": "Idle", "length": 1, "loop": true}]})";
    std::ofstream(options.assetRoot / "Prefabs/Enemy.prefab") << R"({"components": [
        {"type": "Animator", "fields": {"controller": {"asset": "Animators/Enemy"}, "speed": 2}}]})";
  }
  Runtime runtime(options);
  RegisterAnimationLoaders(runtime.assets());
  SceneObject* enemy = runtime.assets().Spawn("Prefabs/Enemy");
  ASSERT_NE(enemy, nullptr);
  auto* animator = enemy->Get<Animator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->controller(), nullptr);
  EXPECT_EQ(animator->currentState(), "Idle") << "created in the controller's default state";
  EXPECT_TRUE(animator->GetBool("Hit")) << "with its parameters at their defaults";
  EXPECT_FLOAT_EQ(animator->speed(), 2);
  // 15 frames at 60 a second are 0.25 s of game time, which speed 2 turns into 0.5 s of Idle,
  // short of its 1 s loop.
  runtime.RunFrames(15);
  EXPECT_NEAR(animator->stateTime(), 0.5, 1e-4);
}

}  // namespace
}  // namespace sf
