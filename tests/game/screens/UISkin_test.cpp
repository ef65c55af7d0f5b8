// The new-hat panel's Continue: which hat it grants, where the treasure progress goes next (past
// hats already owned, wrapping from hat 5 to hat 1, 10 once all are owned), the count of wins
// starting again, and the panel closing.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/core/Trace.h"
#include "tests/game/screens/SkinFixture.h"

namespace squadfire::test {
namespace {

// Checks how the hat panel moves the treasure progress and what a grant changes in the saved game.
// Progress n from 0 to 4 stands for hat n + 1 being earned, 5 is the step after the last hat, and
// 10 means there is nothing left. Two value tables run Continue and CheckSkin over chosen sets of
// owned hats, and single tests cover the skipped hat, the late purchase, the finished collection,
// the button and the absent shop. The state is written into the game manager before the panel is
// called, and the same manager and its store are read afterwards.
struct ContinueCase {
  std::vector<int> owned;  // treasure hats owned before Continue
  int before;              // TreasureSkin before
  int granted;             // the hat Continue grants
  int after;               // TreasureSkin after
};

// Found by name lookup from the PrintTo functions below, so both case types print their hats
// alike.
std::ostream& operator<<(std::ostream& out, const std::vector<int>& hats) {
  out << "owned {";
  for (int h : hats) out << " " << h;
  return out << " }";
}
// GoogleTest calls this to name a failing case; without it the parameter would show up as raw
// bytes.
void PrintTo(const ContinueCase& c, std::ostream* out) {
  *out << c.owned << ", TreasureSkin " << c.before << " -> " << c.after << ", hat " << c.granted;
}

class PanelContinue : public SkinFixture, public ::testing::WithParamInterface<ContinueCase> {};

TEST_P(PanelContinue, GrantsTheChosenHatAndMovesTheProgressPastOwnedHats) {
  const ContinueCase c = GetParam();
  // The grant needs the shop screen: without it Continue closes the panel but hands out no hat, as
  // the last test shows.
  Shop();
  gm().skinBought.fill(false);
  // Hat 0 lies outside the treasure order of 1 to 5, so it is neither in the owned lists nor in
  // the total.
  gm().skinBought[0] = true;
  for (int h : c.owned) gm().skinBought[static_cast<std::size_t>(h)] = true;
  gm().SetTreasureSkin(c.before);
  // The total starts at the size of the owned list, so a single grant must raise it by exactly
  // one.
  gm().SetTotalSkin(static_cast<int>(c.owned.size()));
  gm().SetWinLevel(5);

  Panel().Continue();

  EXPECT_EQ(gm().TreasureSkin(), c.after);
  EXPECT_EQ(Stored("treasureSkin"), c.after) << "the final step is in the store";
  EXPECT_TRUE(gm().skinBought[static_cast<std::size_t>(c.granted)]);
  EXPECT_EQ(StoredHat(c.granted), 1) << "the grant stores the hat flags";
  EXPECT_EQ(gm().SkinUsed(), c.granted) << "the granted hat is worn";
  EXPECT_EQ(gm().TotalSkin(), static_cast<int>(c.owned.size()) + 1);
  EXPECT_EQ(gm().WinLevel(), 0);
  EXPECT_EQ(Stored("winLevel"), 0);
  EXPECT_FALSE(Panel().object().shownSelf()) << "the panel closes";
}

// Worked example: with hats 1 and 3 owned at progress 1, hat 2 is granted and the progress becomes
// 2. That points at hat 3, which is owned, so it moves on to 3, meaning hat 4.
INSTANTIATE_TEST_SUITE_P(Examples, PanelContinue,
                         ::testing::Values(ContinueCase{{}, 0, 1, 1}, ContinueCase{{1, 3}, 1, 2, 3},
                                           ContinueCase{{1, 2, 4}, 2, 3, 4}, ContinueCase{{1, 2, 3}, 3, 4, 4},
                                           ContinueCase{{1, 2, 3, 4}, 4, 5, 10}, ContinueCase{{1, 2, 4, 5}, 2, 3, 10},
                                           // From hat 5 the order wraps to the first hat not owned.
                                           ContinueCase{{2, 3}, 4, 5, 0}, ContinueCase{{1, 3, 4}, 4, 5, 1}));

struct CheckCase {
  std::vector<int> owned;
  int before, after;
};

void PrintTo(const CheckCase& c, std::ostream* out) {
  *out << c.owned << ", TreasureSkin " << c.before << " -> " << c.after;
}

class PanelCheckSkin : public SkinFixture, public ::testing::WithParamInterface<CheckCase> {};

// CheckSkin moves the progress off an owned hat without going through Continue; no shop screen is
// set up for it here.
TEST_P(PanelCheckSkin, LeavesStepsOutsideOneToFiveAloneAndSkipsOwnedHats) {
  const CheckCase c = GetParam();
  Own({});
  for (int h : c.owned) gm().skinBought[static_cast<std::size_t>(h)] = true;
  gm().SetTreasureSkin(c.before);
  Panel().CheckSkin();
  EXPECT_EQ(gm().TreasureSkin(), c.after);
}

// With hats 3 and 4 owned, 2 points at hat 3 and 3 at hat 4, so the result is 4, for hat 5. From 5
// with nothing owned it wraps to 0, for hat 1.
INSTANTIATE_TEST_SUITE_P(Steps, PanelCheckSkin,
                         ::testing::Values(CheckCase{{1, 2, 3, 4, 5}, 0, 0},  // 0 is never checked
                                           CheckCase{{}, 10, 10}, CheckCase{{}, 7, 7}, CheckCase{{}, -1, -1},
                                           CheckCase{{}, 5, 0}, CheckCase{{1}, 5, 1}, CheckCase{{}, 2, 2},
                                           CheckCase{{3, 4}, 2, 4}, CheckCase{{1, 2, 3, 4, 5}, 3, 10}));

using NewHatPanel = SkinFixture;

TEST_F(NewHatPanel, AHatOwnedBeforeItIsChosenIsSkipped) {
  Shop();
  Own({1, 3});  // hat 3 came with a colour bought earlier
  gm().SetTreasureSkin(1);
  Panel().Continue();
  EXPECT_TRUE(gm().skinBought[2]);
  EXPECT_EQ(gm().TreasureSkin(), 3) << "hat 3 is owned already: the next hat to earn is hat 4";
}

TEST_F(NewHatPanel, AHatOwnedAfterItWasChosenIsGrantedAgainAndCounted) {
  Shop();
  Own({1, 2});
  gm().SetTotalSkin(2);
  gm().SetSkinUsed(1);
  gm().SetTreasureSkin(2);    // hat 3 is the one being earned
  // Set after the progress was chosen, so nothing has yet moved the progress past hat 3.
  gm().skinBought[3] = true;  // ... and then it is bought before the fifth win
  gm().SaveSkinBought();

  Panel().Continue();

  EXPECT_TRUE(gm().skinBought[3]) << "it stays owned";
  EXPECT_EQ(gm().SkinUsed(), 3) << "it is worn";
  EXPECT_EQ(gm().TotalSkin(), 3) << "and counted once more";
  EXPECT_EQ(gm().TreasureSkin(), 3) << "hat 4 is next";
}

TEST_F(NewHatPanel, WithEveryTreasureHatOwnedContinueGrantsNothingButStillClosesAndRestartsTheCount) {
  Shop();
  Own({1, 2, 3, 4, 5});
  gm().SetTotalSkin(5);
  gm().SetSkinUsed(2);
  gm().SetTreasureSkin(UISkin::kAllOwned);
  gm().SetWinLevel(5);

  Panel().Continue();

  EXPECT_EQ(gm().TreasureSkin(), UISkin::kAllOwned);
  EXPECT_EQ(gm().TotalSkin(), 5);
  EXPECT_EQ(gm().SkinUsed(), 2) << "the worn hat stays";
  EXPECT_EQ(gm().WinLevel(), 0);
  EXPECT_FALSE(Panel().object().shownSelf());
}

TEST_F(NewHatPanel, ItsButtonContinuesWithTheAcceptVibration) {
  Shop();
  Own({});
  gm().SetWinLevel(5);
  // Counted before the click, so vibrations already in the trace don't matter.
  const std::size_t pulses = runtime().trace().Events("vibrate").size();

  Panel().cont->Click();

  EXPECT_TRUE(gm().skinBought[1]);
  EXPECT_EQ(gm().TreasureSkin(), 1);
  EXPECT_EQ(gm().WinLevel(), 0);
  const auto vibrations = runtime().trace().Events("vibrate");
  ASSERT_EQ(vibrations.size(), pulses + 1);
  EXPECT_EQ(vibrations.back()["ms"], 25);
  // A second click on the closed panel does nothing more.
  Panel().cont->Click();
  // A second grant would have moved the progress to 2 and the total to 2.
  EXPECT_EQ(gm().TreasureSkin(), 1);
  EXPECT_EQ(gm().TotalSkin(), 1);
}

TEST_F(NewHatPanel, WithoutAShopScreenTheHatStaysTheNextToEarn) {
  Own({});
  gm().SetWinLevel(5);
  Panel().Continue();
  // The win count still restarts and the panel still closes, so the player earns the same hat
  // again.
  EXPECT_FALSE(gm().skinBought[1]);
  EXPECT_EQ(gm().TreasureSkin(), 0) << "moving on would lose hat 1 for good";
  EXPECT_EQ(gm().WinLevel(), 0);
  EXPECT_FALSE(Panel().object().shownSelf());
}

}  // namespace
}  // namespace squadfire::test
