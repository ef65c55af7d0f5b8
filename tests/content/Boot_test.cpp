// The whole boot over the real assets: from the first scene to the main menu over stage 1, as a
// player starting the game sees it.
#include "engine/core/Trace.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

class Boot : public ContentFixture {};

TEST_F(Boot, TheGameBootsToTheMenuOverTheFirstStage) {
  ASSERT_TRUE(assets().SpawnScene("Scenes/Boot"));
  runtime().RunForRealSeconds(8);

  auto levels = runtime().trace().Events("level_loaded");
  ASSERT_EQ(levels.size(), 1u);
  EXPECT_EQ(levels[0]["level"], 1);
  EXPECT_EQ(levels[0]["stage"], 1);
  auto states = runtime().trace().Events("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back()["state"], "MENU");
  EXPECT_EQ(runtime().trace().Events("remote_config_read").size(), 1u);

  // Every screen was built under the canvas, and the stage under the level root.
  sf::SceneObject* canvas = scene().Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->transform().children().size(), 12u);
  sf::SceneObject* level = scene().Find("Level");
  ASSERT_NE(level, nullptr);
  ASSERT_EQ(level->transform().children().size(), 1u);
  EXPECT_EQ(level->transform().children()[0]->object().name(), "Stage1");
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

}  // namespace
}  // namespace squadfire::test
