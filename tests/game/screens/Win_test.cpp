// The win screen on the real game: the treasure progress bar and its counting percentage, the new
// hat panel at every fifth win, the way to the reward view, and the reward paid plainly or
// multiplied by a rewarded ad, in six landings, before the transition back to the menu.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/services/AdNetworkController.h"
#include "game/shop/GetSkin.h"
#include "tests/game/screens/ResultsGame.h"

namespace squadfire::test {
namespace {

using WinScreen = ResultsGame;

// One win is worth a fifth of the bar, and the position repeats after five wins. Nine wins before
// this one leave 9 mod 5 = 4 fifths, so the bar runs from 0.8 to 1.0, the text from 81% to 100%,
// and a hat is completed just as with four.
struct ProgressCase {
  int wins;         // WinLevel before the win
  float from, to;   // the bar's fill
  int first, last;  // the percentages the text counts through
  bool newHat;      // the win completes a treasure hat
};

class WinProgress : public ResultsGame, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(WinProgress, TheBarFillsByAFifthAndTheTextCountsEveryPercentThenContinueAppears) {
  const ProgressCase c = GetParam();
  // The last argument is the level's reward in coins; the first is the win count before this win.
  WinLevel(c.wins, 1, 100);
  UIWin& w = win();
  ASSERT_TRUE(w.fill && w.fillText && w.cont && w.getSkin && w.skinIcon);
  // The wide tolerance leaves room for a bar that has already begun to move; it is a tenth of the
  // fifth that one win adds.
  EXPECT_NEAR(w.fill->fill(), c.from, 0.02f) << "the bar starts where the last win left it";
  EXPECT_TRUE(GroupVisible(w.fill));
  EXPECT_TRUE(GroupVisible(w.skinIcon));
  EXPECT_FALSE(GroupVisible(w.reward)) << "the reward waits for the reward view";
  ASSERT_TRUE(gm().getSkin);
  const auto& hats = gm().getSkin->skins;
  const auto wearing = std::count_if(hats.begin(), hats.end(), [](const auto& hat) { return hat && hat->shown(); });
  EXPECT_EQ(wearing, 1) << "the reward model the icon shows wears one hat";
  for (const auto& b : {w.cont, w.claim, w.watchAds[0], w.watchAds[1]}) EXPECT_FALSE(Visible(b));
  EXPECT_FALSE(Visible(w.getSkin));

  // Every distinct text the bar shows, frame by frame, until continue appears.
  std::vector<std::string> texts{Shown(w.fillText)};
  // The highest fill is kept along the way, because a completed hat sets the bar back to 0 and the
  // final value would no longer show that it reached 1.
  float fullest = w.fill->fill();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Added on a change alone, so a percentage shown for several frames counts once while a
        // skipped one leaves a gap in the list.
        if (texts.back() != Shown(w.fillText)) texts.push_back(Shown(w.fillText));
        fullest = std::max(fullest, w.fill->fill());
        return Visible(w.cont);
      },
      3));
  // The first reading may come before the count begins, such as 40% when the count runs from 41%
  // to 60%. That one text is dropped so the rest can be compared exactly.
  if (texts.front() == std::to_string(c.first - 1) + "%") texts.erase(texts.begin());
  std::vector<std::string> expected;
  for (int p = c.first; p <= c.last; ++p) expected.push_back(std::to_string(p) + "%");
  EXPECT_EQ(texts, expected);
  EXPECT_NEAR(fullest, c.to, 1e-4f);
  EXPECT_EQ(gm().WinLevel(), c.wins + 1) << "the session has counted the win by now";

  // Gives the new-hat panel and the reset of the bar a few frames to take effect after continue
  // appears.
  game.runtime().RunFrames(3);
  EXPECT_EQ(Visible(w.getSkin), c.newHat);
  if (c.newHat) {
    EXPECT_FLOAT_EQ(w.fill->fill(), 0);
    EXPECT_EQ(Shown(w.fillText), "0%");
  } else {
    EXPECT_NEAR(w.fill->fill(), c.to, 1e-4f);
    EXPECT_EQ(Shown(w.fillText), std::to_string(c.last) + "%");
  }
}

INSTANTIATE_TEST_SUITE_P(TreasureProgress, WinProgress,
                         ::testing::Values(ProgressCase{0, 0.0f, 0.2f, 1, 20, false},
                                           ProgressCase{2, 0.4f, 0.6f, 41, 60, false},
                                           ProgressCase{4, 0.8f, 1.0f, 81, 100, true},
                                           ProgressCase{9, 0.8f, 1.0f, 81, 100, true}));

// The parameter is the value of ads3x: false offers the first watch button, for double coins, and
// true the second, for triple.
class WinOffer : public ResultsGame, public ::testing::WithParamInterface<bool> {};

TEST_P(WinOffer, ContinueOpensTheRewardViewWithClaimAndExactlyOneWatchButton) {
  const bool triple = GetParam();
  WinLevel(0, 0, 120);
  UIWin& w = win();
  EXPECT_EQ(Shown(w.reward), "120 <sprite=2>");
  EXPECT_EQ(Shown(w.playerCoin), std::to_string(gm().Money()));
  EXPECT_TRUE(w.watchAds[0]->interactable() && w.watchAds[1]->interactable()) << "a rewarded ad is ready";
  // Opening the screen picks this at random, so it is overwritten after the win and before the tap
  // on Continue, which shows the matching button.
  w.ads3x = triple;
  ASSERT_TRUE(RunUntil([&] { return Visible(w.cont); }, 3));
  ASSERT_TRUE(Play("tap Canvas/Win/Continue\nframes 2\n"));
  // One step has been taken from the progress view to the reward view.
  EXPECT_EQ(w.contCount, 1);
  EXPECT_TRUE(Visible(w.claim));
  EXPECT_FALSE(Visible(w.cont));
  EXPECT_TRUE(GroupVisible(w.reward));
  EXPECT_FALSE(GroupVisible(w.fill));
  EXPECT_FALSE(GroupVisible(w.skinIcon));
  EXPECT_EQ(Visible(w.watchAds[0]), !triple);
  EXPECT_EQ(Visible(w.watchAds[1]), triple);
}

INSTANTIATE_TEST_SUITE_P(DoubleOrTriple, WinOffer, ::testing::Bool());

TEST_F(WinScreen, WithEveryTreasureHatOwnedOnlyClaimIsOffered) {
  WinLevel(3, 5, 100);
  UIWin& w = win();
  // The count is already 1 without a tap: with no hat left to earn, the screen goes straight to
  // the reward view.
  EXPECT_EQ(w.contCount, 1);
  EXPECT_TRUE(Visible(w.claim));
  EXPECT_TRUE(GroupVisible(w.reward));
  EXPECT_FALSE(GroupVisible(w.fill));
  EXPECT_FALSE(GroupVisible(w.skinIcon));
  // Nothing else turns up later: no continue, no multiplier, no new hat.
  ASSERT_TRUE(Play("wait 2\n"));
  for (const auto& b : {w.cont, w.watchAds[0], w.watchAds[1]}) EXPECT_FALSE(Visible(b));
  EXPECT_FALSE(Visible(w.getSkin));
}

// The amount paid is the reward of 100 times 1, 2 or 3, depending on the button.
struct RewardCase {
  const char* button;  // under Canvas/Win/, tapped in the reward view
  bool triple;
  int paid;  // for a reward of 100
};

class WinReward : public ResultsGame, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(WinReward, TheCoinsLandInSixPartsAndTheMenuOpensOverTheNextLevel) {
  const RewardCase c = GetParam();
  // A known starting balance, so the stored amounts can be worked out: 500 + 300 = 800 at the end
  // for the triple case.
  gm().SetMoney(500);
  WinLevel(0, 0, 100);
  UIWin& w = win();
  w.ads3x = c.triple;
  ASSERT_TRUE(RunUntil([&] { return Visible(w.cont); }, 3));
  ASSERT_TRUE(Play("tap Canvas/Win/Continue\nframes 2\n"));
  // Both counts are taken just before the tap, so trace lines from the boot and the win itself are
  // left out of the comparisons.
  const std::size_t writes = Count("profile");
  const std::size_t levelsLoaded = Count("level_loaded");
  ASSERT_TRUE(Play(std::string("tap Canvas/Win/") + c.button + "\nwait-state MENU 15\n"));
  // Compares the sequence of stored balances, not just the last one, so paying the whole sum at
  // once would fail even with the right total.
  EXPECT_EQ(MoneyWrites(writes), Landings(500, c.paid));
  EXPECT_EQ(gm().Money(), 500 + c.paid);
  EXPECT_EQ(Shown(w.playerCoin), std::to_string(500 + c.paid));
  EXPECT_EQ(Shown(w.reward), std::to_string(c.paid) + " <sprite=2>");
  for (const auto& coin : w.getCoin) EXPECT_FALSE(Visible(coin)) << "each coin goes as it lands";
  const std::vector<nlohmann::json> loads = game.trace().Events("level_loaded");
  ASSERT_EQ(loads.size(), levelsLoaded + 1) << "the transition rebuilt the level behind the cover";
  // The win was on level 1, so the level built during the transition has to be level 2.
  EXPECT_EQ(loads.back()["level"], 2);
  EXPECT_EQ(gm().Level(), 2);
}

INSTANTIATE_TEST_SUITE_P(ClaimOrWatch, WinReward,
                         ::testing::Values(RewardCase{"Claim", false, 100}, RewardCase{"Watch2x", false, 200},
                                           RewardCase{"Watch3x", true, 300}));

TEST_F(WinScreen, AnAdClosedBeforeItsRewardPaysNothingAndLeavesTheClaim) {
  SetAds(sf::AdViewer::CloseEarly);
  WinLevel(0, 0, 100);
  UIWin& w = win();
  w.ads3x = false;
  ASSERT_TRUE(RunUntil([&] { return Visible(w.cont); }, 3));
  ASSERT_TRUE(Play("tap Canvas/Win/Continue\nframes 2\n"));
  // Read on the reward view, before any coin is paid, as the base for both the unpaid ad and the
  // later claim.
  const int before = gm().Money();
  ASSERT_TRUE(Play("tap Canvas/Win/Watch2x\nwait-real 6\n"));
  EXPECT_FALSE(ads().Showing());
  EXPECT_EQ(gm().Money(), before);
  EXPECT_EQ(Shown(w.reward), "100 <sprite=2>");
  // The single entry comes from the boot; a return to the menu would make it two.
  EXPECT_EQ(States("MENU"), 1) << "still on the win screen";
  EXPECT_TRUE(Visible(w.claim));
  // The claim still pays the plain 100 after the abandoned ad, which shows that closing it did not
  // use up the reward.
  ASSERT_TRUE(Play("tap Canvas/Win/Claim\nwait-state MENU 15\n"));
  EXPECT_EQ(gm().Money(), before + 100);
}

TEST_F(WinScreen, WithNoAdReadyTheWatchButtonsAreOffAndAWatchClaimsThePlainReward) {
  // The ad loaded at boot is used up elsewhere, and no new one fills.
  SetAds(sf::AdViewer::Watch, 0);
  // Comes after the fill rate is set to 0, so a request made once this ad is gone cannot bring a
  // new one.
  AdNetworkController::Instance()->ShowRewardedAd({});  // the one loaded ad is used up
  ASSERT_TRUE(Play("wait-real 6\n"));
  // The rest of the test means nothing if an ad is still ready, so it stops here in that case.
  ASSERT_FALSE(ads().IsReady(sf::AdFormat::Rewarded));
  // Taken after the ad above has run, so whatever happened there is not part of the difference.
  const int before = gm().Money();
  WinLevel(0, 0, 100);
  UIWin& w = win();
  EXPECT_FALSE(w.watchAds[0]->interactable());
  EXPECT_FALSE(w.watchAds[1]->interactable());
  ASSERT_TRUE(RunUntil([&] { return Visible(w.cont); }, 3));
  ASSERT_TRUE(Play("tap Canvas/Win/Continue\nframes 2\n"));
  // The button cannot be tapped; pressed all the same, it takes the failure path at once.
  w.WatchAds();
  ASSERT_TRUE(Play("wait-state MENU 15\n"));
  // Plain 100 and not 200: without an ad there is no multiplier, but the player still gets the
  // reward.
  EXPECT_EQ(gm().Money(), before + 100);
  EXPECT_FALSE(ads().Showing()) << "nothing was shown";
}

}  // namespace
}  // namespace squadfire::test

namespace squadfire::test {
namespace {

// At a chance of 0.4, 400 openings give about 160 triples with a standard deviation near 10. The
// limits of 120 and 200 lie about four deviations away, so chance alone should hardly ever break
// the test.
TEST_F(WinScreen, TripleCoinsAreOfferedInAboutFourWinsOfTen) {
  WinLevel(0, 0, 100);
  int triples = 0;
  constexpr int kOpenings = 400;
  for (int i = 0; i < kOpenings; ++i) {
    // Each opening draws ads3x again, so the screen needs no new win for another sample.
    win().EnableUI();
    triples += win().ads3x;
  }
  EXPECT_GT(triples, kOpenings * 30 / 100);
  EXPECT_LT(triples, kOpenings * 50 / 100);
}

}  // namespace
}  // namespace squadfire::test
