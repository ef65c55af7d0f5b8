// The new-hat panel in the real game, headless on the real assets: five wins in a row open it over
// the win screen, its Continue closes it with hat 1 owned and worn, and the win screen goes on to
// its reward and back to the menu; the win that grants the last treasure hat leaves the next win
// screen on its reward with claim only.
#include <gtest/gtest.h>

#include "engine/prefs/PrefsStore.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Player.h"
#include "game/shop/GetSkin.h"
#include "tests/game/screens/ResultsGame.h"

namespace squadfire::test {
namespace {

class NewHatGame : public ResultsGame {
 protected:
  /// Wins the level behind the menu as it stands, with no coins earned in it, up to the win screen.
  void WinAsPlayed() {
    gm().SetTempMoney(0);
    gm().SetIsGameplay(true);
    gm().FinishGame(true);
    ASSERT_TRUE(Play("wait-state WIN 10\n"));
  }
  /// From the progress view: waits for continue, then the reward view, the claim and the menu.
  void ClaimToMenu() {
    ASSERT_TRUE(RunUntil([&] { return Visible(win().cont) && !Visible(win().getSkin); }, 3));
    ASSERT_TRUE(Play("tap Canvas/Win/Continue\nframes 2\n"));
    ASSERT_TRUE(Visible(win().claim));
    ASSERT_TRUE(Play("tap Canvas/Win/Claim\nwait-state MENU 10\n"));
  }
  /// Whether the current level's leader wears hat `hat` and no other.
  bool LeaderWears(int hat) {
    LevelController* level = gm().LevelController();
    Player* leader = level ? level->player.Get() : nullptr;
    if (!leader) return false;
    for (std::size_t i = 0; i < leader->hats.size(); ++i) {
      if (leader->hats[i] && leader->hats[i]->shownSelf() != (static_cast<int>(i) + 1 == hat)) return false;
    }
    return hat == 0 || (static_cast<std::size_t>(hat) <= leader->hats.size() && leader->hats[hat - 1]);
  }
};

TEST_F(NewHatGame, TheFifthWinOpensThePanelAndItsContinueGrantsAndWearsHatOne) {
  for (int w = 1; w <= 4; ++w) {
    SCOPED_TRACE("win " + std::to_string(w));
    WinAsPlayed();
    ClaimToMenu();
    EXPECT_FALSE(gm().skinBought[1]);
  }
  ASSERT_EQ(gm().WinLevel(), 4);

  WinAsPlayed();
  ASSERT_TRUE(gm().getSkin);
  EXPECT_TRUE(gm().getSkin->skins[0]->shownSelf()) << "the reward model shows hat 1, the one being earned";
  ASSERT_TRUE(RunUntil([&] { return Visible(win().getSkin); }, 3)) << "the panel opens at the fifth win";
  EXPECT_EQ(gm().WinLevel(), 5);
  ASSERT_TRUE(Play("tap Canvas/Win/NewSkin/Continue\nframes 2\n"));

  EXPECT_FALSE(Visible(win().getSkin)) << "the panel is closed";
  EXPECT_TRUE(gm().skinBought[1]);
  EXPECT_EQ(gm().SkinUsed(), 1);
  EXPECT_EQ(gm().TotalSkin(), 1);
  EXPECT_EQ(gm().TreasureSkin(), 1);
  EXPECT_EQ(gm().WinLevel(), 0);
  EXPECT_TRUE(LeaderWears(1)) << "the leader behind the win screen has it on";
  EXPECT_TRUE(Visible(win().cont)) << "the win screen is still on its progress view";

  ClaimToMenu();
  EXPECT_TRUE(LeaderWears(1)) << "and so does the leader of the next level";
  EXPECT_EQ(game.runtime().prefs().GetInt("SaveSkinBought1", 0), 1);
}

TEST_F(NewHatGame, GrantingTheLastTreasureHatLeavesTheNextWinOnTheRewardWithClaimOnly) {
  for (int h = 1; h <= 4; ++h) gm().skinBought[static_cast<std::size_t>(h)] = true;
  gm().SaveSkinBought();
  gm().SetTotalSkin(4);
  WinLevel(4, 4, 100);
  ASSERT_TRUE(RunUntil([&] { return Visible(win().getSkin); }, 3));
  ASSERT_TRUE(Play("tap Canvas/Win/NewSkin/Continue\nframes 2\n"));
  EXPECT_EQ(gm().TreasureSkin(), 10);
  EXPECT_EQ(gm().SkinUsed(), 5);
  ClaimToMenu();

  WinAsPlayed();
  EXPECT_EQ(win().contCount, 1);
  EXPECT_TRUE(Visible(win().claim));
  EXPECT_FALSE(GroupVisible(win().fill));
  ASSERT_TRUE(Play("wait 2\n"));
  EXPECT_FALSE(Visible(win().getSkin));
  EXPECT_FALSE(Visible(win().cont));
}

}  // namespace
}  // namespace squadfire::test
