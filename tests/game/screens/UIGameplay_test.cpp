// The in-game HUD on the real game: the first-run tutorial holding play until it is closed, play
// starting at once afterwards, the progress bar, and home leaving the level through the transition.
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "game/flow/LevelController.h"
#include "tests/game/screens/MenuGame.h"

namespace squadfire::test {
namespace {

class UIGameplayTest : public MenuGame {
 protected:
  LevelController& stage() { return *gm().LevelController(); }
  /// Puts the finish line at world z `z`, as the scrolling road would.
  void PlaceFinish(float z) {
    sf::Transform& line = *stage().finish;
    sf::Vec3 p = line.position();
    p.z = z;
    line.SetPosition(p);
  }
  float Progress() { return hud().progress->value(); }
};

TEST_F(UIGameplayTest, TheFirstPlayHoldsForTheTutorialUntilItIsClosedForGood) {
  ASSERT_TRUE(gm().Tutorial());
  ASSERT_TRUE(Play("tap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"));
  EXPECT_FALSE(gm().IsGameplay()) << "the tutorial holds the game";
  ASSERT_TRUE(hud().tutorial);
  EXPECT_TRUE(hud().tutorial->shown());
  EXPECT_EQ(Shown(hud().level), "1");

  // Home does nothing while the tutorial holds the game.
  const std::size_t sounds = Count("sound");
  const std::size_t pulses = Pulses().size();
  hud().Home();
  ASSERT_TRUE(Play("wait-real 1.5\nexpect-state INGAME\n"));
  EXPECT_EQ(Count("sound"), sounds);
  EXPECT_EQ(Pulses().size(), pulses);
  EXPECT_FALSE(ui().transition->shown());

  ASSERT_TRUE(Play("tap Canvas/Gameplay/Tutorial/Close\nframes 2\n"));
  EXPECT_TRUE(gm().IsGameplay());
  EXPECT_FALSE(hud().tutorial->shown());
  EXPECT_FALSE(gm().Tutorial());
  ASSERT_TRUE(Play("expect-event profile key=tutorial value=false\n"));
}

TEST_F(UIGameplayTest, FromTheSecondPlayOnPlayStartsAtOnceAndShowsTheLevel) {
  gm().SetTutorial(false);
  gm().SetLevel(7);
  ASSERT_TRUE(Play("tap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"));
  EXPECT_TRUE(gm().IsGameplay());
  EXPECT_FALSE(hud().tutorial->shown());
  EXPECT_EQ(Shown(hud().level), "7");
}

TEST_F(UIGameplayTest, TheBarFollowsTheFinishLineOnlyWhilePlayRuns) {
  gm().SetTutorial(false);
  ASSERT_TRUE(Play("tap Canvas/MainMenu/Play\nframes 3\n"));
  ASSERT_TRUE(gm().IsGameplay());
  const float start = stage().finishLineZ;
  ASSERT_GT(start, 0);
  // The road may carry the line a little further during the frame; allow two frames of it.
  const float slack = 2 * 10.0f / 60 / start;
  PlaceFinish(start / 2);
  game.runtime().RunFrames(1);
  EXPECT_NEAR(Progress(), 0.5f, slack);
  PlaceFinish(0);
  game.runtime().RunFrames(1);
  EXPECT_NEAR(Progress(), 1.0f, slack);

  // Held (revive screen, finish routine): the bar stays where it is.
  PlaceFinish(start * 0.75f);
  game.runtime().RunFrames(1);
  const float held = Progress();
  gm().SetIsGameplay(false);
  PlaceFinish(start * 0.1f);
  game.runtime().RunFrames(3);
  EXPECT_EQ(Progress(), held);

  // Entering play again starts the bar from empty.
  ui().UIState(UISTATE::INGAME, 0);
  PlaceFinish(start);
  game.runtime().RunFrames(2);
  EXPECT_NEAR(Progress(), 0.0f, slack);
}

TEST_F(UIGameplayTest, AFinishLineBuiltAtTheSquadLeavesTheBarAlone) {
  gm().SetTutorial(false);
  ASSERT_TRUE(Play("tap Canvas/MainMenu/Play\nframes 3\n"));
  stage().finishLineZ = 0;
  const float before = Progress();
  PlaceFinish(-5);
  game.runtime().RunFrames(3);
  EXPECT_EQ(Progress(), before);
}

TEST_F(UIGameplayTest, HomeRebuildsTheSameLevelBehindTheMenuWithNoResult) {
  gm().SetTutorial(false);
  gm().SetLevel(3);
  ui().UIState(UISTATE::MENU, 0);
  ASSERT_TRUE(Play("frames 2\ntap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"));
  const std::size_t loads = Count("level_loaded");
  const std::size_t pulses = Pulses().size();
  // A second tap lands on the transition's cover, not on the home button.
  ASSERT_TRUE(
      Play("tap Canvas/Gameplay/Home\nframes 1\nexpect-event sound clip=Accept\n"
           "tap Canvas/Gameplay/Home\nwait-state MENU 5\n"));
  ASSERT_EQ(Pulses().size(), pulses + 1);
  EXPECT_EQ(Pulses().back(), 25);
  ASSERT_TRUE(Play("wait-real 1\nexpect-state MENU\n"));
  ASSERT_EQ(Count("level_loaded"), loads + 1);
  EXPECT_EQ(game.trace().Events("level_loaded").back()["level"], 3);
  EXPECT_EQ(gm().Level(), 3);
  EXPECT_EQ(Count("level_finished"), 0u);
  EXPECT_EQ(Traced("analytics", "kind"), (std::vector<std::string>{"initialize", "start"}))
      << "the service's own start, then only the play button's";
  EXPECT_FALSE(gm().IsGameplay());
  EXPECT_TRUE(ui().mainMenu->shown());
  EXPECT_FALSE(ui().gameplay->shown());
  EXPECT_FALSE(ui().transition->shown());
}

}  // namespace
}  // namespace squadfire::test
