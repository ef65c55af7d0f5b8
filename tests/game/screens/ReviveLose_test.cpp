// The revive offer and the lose screen on the real game: the countdown that gives up by itself,
// a revive paid by a rewarded ad, an ad closed before its reward, no ad at all, and the fixed
// consolation of the lose screen paid in six landings before the menu opens over the same level.
#include <gtest/gtest.h>

#include "game/flow/LevelController.h"
#include "game/gameplay/Player.h"
#include "game/services/AdNetworkController.h"
#include "tests/game/screens/ResultsGame.h"

namespace squadfire::test {
namespace {

class ReviveScreen : public ResultsGame {
 protected:
  /// The leader falls for the first time: the level stops and the offer opens.
  void Fall() {
    gm().SetIsGameplay(false);
    ui().UIState(UISTATE::REVIVE, 0);
    ASSERT_TRUE(Play("wait-state REVIVE 5\n"));
  }
  double StateTime(const std::string& state) {
    double t = -1;
    for (const nlohmann::json& line : game.trace().Events("state")) {
      if (line["state"] == state) t = line["time"].get<double>();
    }
    return t;
  }
};

TEST_F(ReviveScreen, LeftAloneItCountsDownFromFiveAndOpensTheLoseScreenAfterFiveSeconds) {
  Fall();
  UIRevive& r = revive();
  ASSERT_TRUE(r.fill && r.countdown && r.revive);
  EXPECT_TRUE(r.revive->interactable()) << "a rewarded ad is ready";
  EXPECT_EQ(Shown(r.countdown), "5");
  EXPECT_NEAR(r.fill->fill(), 1, 0.01f);
  std::vector<std::string> shown{Shown(r.countdown)};
  float halfway = -1;
  const double opened = StateTime("REVIVE");
  ASSERT_TRUE(RunUntil(
      [&] {
        if (shown.back() != Shown(r.countdown)) shown.push_back(Shown(r.countdown));
        if (halfway < 0 && game.runtime().clock().time() >= opened + 2.5) halfway = r.fill->fill();
        return States("LOSE") > 0;
      },
      7));
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1", "0"}));
  EXPECT_NEAR(halfway, 0.5f, 0.03f) << "the ring empties evenly";
  EXPECT_NEAR(StateTime("LOSE") - opened, 5, 0.1) << "the offer gives up once the ring is empty";
  EXPECT_TRUE(game.trace().Events("level_finished").empty()) << "the lose state is entered directly";
}

TEST_F(ReviveScreen, NoThanksOpensTheLoseScreenAtOnceAndTheRingNeverGivesUpAgain) {
  Fall();
  ASSERT_TRUE(Play("wait 1\ntap Canvas/Revive/NoThanks\nframes 2\n"));
  EXPECT_EQ(States("LOSE"), 1);
  ASSERT_TRUE(Play("wait 6\n"));
  EXPECT_EQ(States("LOSE"), 1);
}

TEST_F(ReviveScreen, AWatchedAdRevivesTheLeaderAndTheOfferNoLongerGivesUp) {
  gm().SetTutorial(false);  // past the first-run tutorial, which would hold the level on entering it
  Fall();
  ASSERT_TRUE(Play("wait 1\ntap Canvas/Revive/Revive\nframes 2\n"));
  ASSERT_TRUE(ads().Showing());
  ASSERT_TRUE(Play("wait-state INGAME 10\nframes 2\n"));
  EXPECT_TRUE(gm().IsRevive());
  EXPECT_TRUE(gm().IsGameplay()) << "the leader's revive restarts the level";
  EXPECT_EQ(States("LOSE"), 0) << "the ring stopped when the ad was asked for";
  EXPECT_FALSE(Visible(ui().revive));
  // Nothing reloads the shown ad before the next menu asks for one.
  ASSERT_TRUE(Play("wait-real 1\n"));
  EXPECT_FALSE(ads().IsReady(sf::AdFormat::Rewarded));
}

TEST_F(ReviveScreen, AnAdClosedBeforeItsRewardLeavesTheOfferUpUntilThePlayerGivesUp) {
  SetAds(sf::AdViewer::CloseEarly);
  Fall();
  ASSERT_TRUE(Play("tap Canvas/Revive/Revive\nwait 8\n"));
  EXPECT_FALSE(ads().Showing());
  EXPECT_FALSE(gm().IsRevive());
  EXPECT_EQ(States("LOSE"), 0);
  EXPECT_EQ(States("INGAME"), 0);
  EXPECT_EQ(Shown(revive().countdown), "0") << "the number still ran down";
  ASSERT_TRUE(Play("tap Canvas/Revive/NoThanks\nframes 2\n"));
  EXPECT_EQ(States("LOSE"), 1);
}

TEST_F(ReviveScreen, WithNoAdReadyReviveIsOffAndPressingItGivesUpAtOnce) {
  SetAds(sf::AdViewer::Watch, 0);
  AdNetworkController::Instance()->ShowRewardedAd({});  // the one loaded ad is used up
  ASSERT_TRUE(Play("wait-real 6\n"));
  ASSERT_FALSE(ads().IsReady(sf::AdFormat::Rewarded));
  Fall();
  EXPECT_FALSE(revive().revive->interactable());
  revive().Revive();
  ASSERT_TRUE(Play("frames 2\n"));
  EXPECT_EQ(States("LOSE"), 1);
  EXPECT_FALSE(gm().IsRevive());
}

class LoseScreen : public ResultsGame, public ::testing::WithParamInterface<int> {};

TEST_P(LoseScreen, AlwaysPaysTenCoinsInSixLandingsThenTheMenuOverTheSameLevel) {
  const int earned = GetParam();
  gm().SetMoney(250);
  gm().SetTempMoney(earned);
  ui().UIState(UISTATE::LOSE, 0);
  ASSERT_TRUE(Play("wait-state LOSE 5\nframes 2\n"));
  UILose& l = lose();
  EXPECT_EQ(gm().TempMoney(), 10) << "whatever the level earned";
  EXPECT_EQ(Shown(l.reward), "10 <sprite=2>");
  EXPECT_EQ(Shown(l.playerCoin), "250");
  const std::size_t writes = Count("profile");
  const std::size_t loads = Count("level_loaded");
  ASSERT_TRUE(Play("tap Canvas/Lose/Continue\nwait-state MENU 15\n"));
  EXPECT_EQ(MoneyWrites(writes), Landings(250, 10)) << "+1 five times, then the last 5";
  EXPECT_EQ(gm().Money(), 260);
  EXPECT_EQ(Shown(l.playerCoin), "260");
  const std::vector<nlohmann::json> built = game.trace().Events("level_loaded");
  ASSERT_EQ(built.size(), loads + 1);
  EXPECT_EQ(built.back()["level"], 1) << "a loss keeps the level";
}

INSTANTIATE_TEST_SUITE_P(Earned, LoseScreen, ::testing::Values(0, 3, 480));

class LoseCollect : public ResultsGame {
 protected:
  void SetUp() override {
    ResultsGame::SetUp();
    gm().SetMoney(40);
    ui().UIState(UISTATE::LOSE, 0);
    ASSERT_TRUE(Play("wait-state LOSE 5\nframes 2\n"));
  }
};

TEST_F(LoseCollect, ASecondCollectWhileTheCoinsFlyPaysNothingMore) {
  lose().Continue();
  ASSERT_TRUE(Play("wait 0.75\n"));  // the first coins have landed, not the last
  ASSERT_GT(gm().Money(), 40);
  ASSERT_LT(gm().Money(), 45);
  lose().Continue();
  ASSERT_TRUE(Play("wait-state MENU 15\n"));
  EXPECT_EQ(gm().Money(), 50);
}

TEST_F(LoseCollect, AScreenWithoutCoinIconsStillPaysTheWholeConsolation) {
  lose().getCoin.clear();
  lose().Continue();
  EXPECT_EQ(gm().Money(), 50) << "at once, with nothing to fly";
  ASSERT_TRUE(Play("wait-state MENU 15\n"));
  EXPECT_EQ(gm().Money(), 50);
}

}  // namespace
}  // namespace squadfire::test
