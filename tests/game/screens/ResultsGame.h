// Shared by the win, lose and revive screen tests: the real game, headless on the real assets,
// booted to the main menu in a temporary data folder with a rewarded ad loaded, and short ways to
// win the level behind the menu as the session does, to read the coins as they were stored, and to
// change what the simulated ad viewer does.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UILose.h"
#include "game/screens/UIRevive.h"
#include "game/screens/UIWin.h"
#include "tests/game/screens/WidgetState.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class ResultsGame : public ::testing::Test {
 protected:
  TempFolder data{"results"};
  HeadlessGame game{data.path()};

  // The boot asks for the first rewarded ad on entering the menu; it arrives half a second later.
  void SetUp() override { ASSERT_TRUE(game.Play("wait-state MENU 20\nwait-real 1\n")); }

  GameManager& gm() { return *GameManager::Instance(); }
  UIManager& ui() { return *UIManager::Instance(); }
  UIWin& win() { return *ui().uiWin; }
  UILose& lose() { return *ui().uiLose; }
  UIRevive& revive() { return *ui().uiRevive; }
  sf::SimulatedAdNetwork& ads() { return game.runtime().services().simulatedAds(); }

  /// Plays a scenario script on the running game.
  ::testing::AssertionResult Play(const std::string& script) { return game.Play(script); }

  /// Wins the level behind the menu through the session's finish routine, with `wins` and
  /// `treasure` as the treasure progress before the win and `reward` coins to pay (the kills and
  /// the chest bonus together), and runs until the win screen is up.
  void WinLevel(int wins, int treasure, int reward) {
    gm().SetWinLevel(wins);
    gm().SetTreasureSkin(treasure);
    gm().SetTempMoney(reward - GameManager::FinishReward(gm().UpgradeCoin()));
    gm().SetIsGameplay(true);
    gm().FinishGame(true);
    ASSERT_TRUE(Play("wait-state WIN 10\n"));
    ASSERT_EQ(gm().TempMoney(), reward);
  }

  /// Runs frames until `done` holds, at most `seconds` of game time; whether it did.
  bool RunUntil(const std::function<bool()>& done, double seconds) {
    return test::RunUntil(game.runtime(), done, static_cast<int>(seconds * 60) + 1);
  }

  /// The values stored as the profile's coins, in order, from trace line `from` on.
  std::vector<int> MoneyWrites(std::size_t from = 0) {
    std::vector<int> out;
    const std::vector<nlohmann::json> lines = game.trace().Events("profile");
    for (std::size_t i = from; i < lines.size(); ++i) {
      if (lines[i]["key"] == "money") out.push_back(lines[i]["value"].get<int>());
    }
    return out;
  }
  std::size_t Count(std::string_view event) { return game.Count(event); }
  /// How many times the screen manager has switched to `state`.
  int States(const std::string& state) {
    int n = 0;
    for (const nlohmann::json& line : game.trace().Events("state")) n += line["state"] == state;
    return n;
  }
  /// Changes what the simulated ad network does from now on.
  void SetAds(sf::AdViewer viewer, double fillRate = 1) {
    sf::AdSimulationSettings s = ads().settings();
    s.viewer = viewer;
    s.fillRate = fillRate;
    ads().SetSettings(s);
  }
};

/// The six landings of a flight paying `reward` over `money`: a sixth each, then the exact total.
inline std::vector<int> Landings(int money, int reward) {
  std::vector<int> out;
  for (int k = 1; k <= 5; ++k) out.push_back(money + k * (reward / 6));
  out.push_back(money + reward);
  return out;
}

}  // namespace squadfire::test
