// The transition screen: its real-time timeline, the rebuild behind it, where it ends, and what a
// second transition does to the first one's ending.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "engine/core/Clock.h"
#include "engine/ui/Image.h"
#include "game/flow/UITransition.h"
#include "tests/game/flow/ScreenFlowFixture.h"

namespace squadfire::test {
namespace {

class TransitionTest : public ScreenFlowTest {
 protected:
  void SetUp() override {
    Boot();
    ui().UIState(UISTATE::INGAME, 0);
    runtime().RunFrames(2);
    game().SetIsGameplay(true);
  }
  UITransition& transition() { return *ui().uiTransition; }
  bool TransitionShown() { return ui().transition->shownSelf(); }
  float BackgroundScale() { return transition().background->transform().localScale().x; }
  float LogoAlpha() { return transition().logo->alpha(); }
  std::size_t LevelsBuilt() { return trace().Events("level_loaded").size(); }
  double Now() { return runtime().clock().realTime(); }
  /// The real time at which `state` was first switched to after `since`, if it was.
  std::optional<double> StateTime(const std::string& state, double since) {
    for (auto& e : trace().Events("state")) {
      if (e["state"] == state && e["real"].get<double>() >= since - 1e-9) return e["real"].get<double>();
    }
    return std::nullopt;
  }
  /// Runs frames until the transition screen has switched itself off.
  bool RunUntilHidden() {
    return RunUntil([&] { return !TransitionShown(); });
  }
};

constexpr double kFrame = sf::Runtime::kHeadlessFrame;

TEST_F(TransitionTest, ContinueClosesRebuildsTheLevelShowsTheMenuAndOpensWithIsGameplayOff) {
  const std::size_t levels = LevelsBuilt();
  const double start = Now();
  std::optional<double> closed, logoIn;
  float logoPeak = 0;
  ui().StartTransition(0, false);
  EXPECT_TRUE(TransitionShown());
  ASSERT_TRUE(RunUntil([&] {
    if (!closed && BackgroundScale() <= UITransition::kClosedScale + 1e-4f) closed = Now();
    if (!logoIn && LogoAlpha() > 0.0f) logoIn = Now();
    logoPeak = std::max(logoPeak, LogoAlpha());
    return !TransitionShown();
  }));
  const double hidden = Now();
  const std::optional<double> menu = StateTime("MENU", start);
  ASSERT_TRUE(closed && logoIn && menu);
  EXPECT_NEAR(*closed - start, 0.3, 2 * kFrame);
  EXPECT_NEAR(*logoIn - start, 0.3, 2 * kFrame) << "the logo fades in once the cover has closed";
  // A quick rebuild starts the fade-out before the 0.2 s fade-in is over, so the peak is below 1.
  EXPECT_GT(logoPeak, 0.5f);
  EXPECT_NEAR(hidden - *menu, 0.5, 2 * kFrame) << "0.1 s, then the logo fades as 0.1 s later the cover opens (0.3 s)";
  EXPECT_EQ(LevelsBuilt(), levels + 1);
  EXPECT_FALSE(game().IsGameplay());
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_TRUE(ui().mainMenu->shownSelf());
  EXPECT_FLOAT_EQ(BackgroundScale(), UITransition::kOpenScale);
  EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f);
  runtime().RunFrames(30);
  EXPECT_FALSE(game().IsGameplay()) << "play starts only from the menu's play button";
}

TEST_F(TransitionTest, RetrySetsIsGameplayOnlyWhenTheCoverHasOpenedAfterTheLevelStarts) {
  const double start = Now();
  ui().StartTransition(0, true);
  std::optional<double> ingame;
  ASSERT_TRUE(RunUntil([&] {
    if (!ingame && (ingame = StateTime("INGAME", start))) {
      // Entering the level may set it (the HUD does when there is no tutorial); hold it off, as
      // the tutorial does, to see the transition set it.
      game().SetIsGameplay(false);
    }
    EXPECT_TRUE(!TransitionShown() || !ingame || !game().IsGameplay());
    return !TransitionShown();
  }));
  ASSERT_TRUE(ingame);
  EXPECT_TRUE(game().IsGameplay());
  EXPECT_NEAR(Now() - *ingame, 0.5, 2 * kFrame);
  EXPECT_EQ(ui().currState, UISTATE::INGAME);
}

TEST_F(TransitionTest, TheLevelStartTransitionEndsInGameWithoutSettingIsGameplay) {
  const std::size_t levels = LevelsBuilt();
  const double start = Now();
  ui().transition->SetShown(true);
  transition().StartTransition(UISTATE::SHOP);
  ASSERT_TRUE(RunUntil([&] {
    if (StateTime("INGAME", start)) game().SetIsGameplay(false);
    return !TransitionShown();
  }));
  EXPECT_EQ(States().back(), "INGAME");
  EXPECT_EQ(LevelsBuilt(), levels + 1);
  runtime().RunFrames(5);
  EXPECT_FALSE(game().IsGameplay());
}

TEST_F(TransitionTest, TheTreasureTransitionSwitchesStateWithoutRebuildingTheLevel) {
  const std::size_t levels = LevelsBuilt();
  sf::Ref<sf::SceneObject> stage = scene().Find("Stage1");
  ASSERT_TRUE(stage);
  const double start = Now();
  ui().transition->SetShown(true);
  transition().StartTransitionTreasure(UISTATE::SHOP);
  ASSERT_TRUE(RunUntilHidden());
  EXPECT_NEAR(StateTime("SHOP", start).value_or(-1) - start, 0.5, 2 * kFrame);
  EXPECT_EQ(LevelsBuilt(), levels);
  EXPECT_TRUE(stage) << "the level in the scene stays";
  EXPECT_TRUE(game().IsGameplay()) << "a rebuild would have cleared it";
  EXPECT_FLOAT_EQ(LogoAlpha(), 0.0f);
}

TEST_F(TransitionTest, TransitionsRunInRealTimeAtTimeScaleZero) {
  runtime().clock().SetTimeScale(0);
  const double start = Now();
  ui().transition->SetShown(true);
  transition().StartTransitionTreasure(UISTATE::SHOP);
  ASSERT_TRUE(RunUntil([&] { return !TransitionShown(); }, 120));
  EXPECT_NEAR(Now() - start, 0.8, 2 * kFrame);
  EXPECT_EQ(ui().currState, UISTATE::SHOP);
  EXPECT_FLOAT_EQ(BackgroundScale(), UITransition::kOpenScale);

  // The rebuild behind the cover goes on while the game clock stands still, and the transition
  // ends in the menu in real time.
  const double again = Now();
  const double gameTime = runtime().clock().time();
  const std::size_t levels = LevelsBuilt();
  ui().StartTransition(0, false);
  RunSeconds(0.35);
  EXPECT_FLOAT_EQ(BackgroundScale(), UITransition::kClosedScale);
  ASSERT_TRUE(RunUntilHidden());
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_TRUE(StateTime("MENU", again));
  EXPECT_EQ(LevelsBuilt(), levels + 1);
  EXPECT_LT(Now() - again, 1.5);
  EXPECT_EQ(runtime().clock().time(), gameTime) << "game time never moved";
}

TEST_F(TransitionTest, ANewTransitionStopsTheOpeningOfTheLastSoItsEndingNeverRuns) {
  const double start = Now();
  ui().StartTransition(0, true);
  std::optional<double> ingame;
  ASSERT_TRUE(RunUntil([&] { return (ingame = StateTime("INGAME", start)).has_value(); }));
  RunSeconds(0.3);  // the opening began 0.2 s after entering the level
  ASSERT_GT(BackgroundScale(), UITransition::kClosedScale);
  ASSERT_LT(BackgroundScale(), UITransition::kOpenScale);
  game().SetIsGameplay(false);
  ui().StartTransition(0.1f, false);
  RunSeconds(0.3);  // past the moment the first opening would have ended
  EXPECT_TRUE(TransitionShown());
  EXPECT_FALSE(game().IsGameplay());
  ASSERT_TRUE(RunUntilHidden());
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(game().IsGameplay());
}

}  // namespace
}  // namespace squadfire::test
