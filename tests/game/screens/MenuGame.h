// Shared by the menu and HUD tests: the real game, headless on the real assets, booted to the main
// menu in a temporary data folder, with short ways to set the profile, re-enter the menu and read
// what the player saw and heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UIMenu.h"
#include "tests/game/screens/WidgetState.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class MenuGame : public ::testing::Test {
 protected:
  TempFolder data{"menu"};
  HeadlessGame game{data.path()};

  void SetUp() override { ASSERT_TRUE(game.Play(kToMenu)); }

  GameManager& gm() { return *GameManager::Instance(); }
  UIManager& ui() { return *UIManager::Instance(); }
  UIMenu& menu() { return *ui().uiMenu; }
  UIGameplay& hud() { return *ui().uiGameplay; }

  /// Sets the coins and the three upgrade levels, then re-enters the menu as the game would.
  void SetProfile(int money, int ally, int hp, int coin) {
    gm().SetMoney(money);
    gm().SetUpgradeAlly(ally);
    gm().SetUpgradeHP(hp);
    gm().SetUpgradeCoin(coin);
    ui().UIState(UISTATE::MENU, 0);
    game.runtime().RunFrames(2);
  }

  /// Plays a scenario script on the running game.
  ::testing::AssertionResult Play(const std::string& script) { return game.Play(script); }

  /// The values of `field` in the trace lines of `event`, in order.
  std::vector<std::string> Traced(const std::string& event, const std::string& field) {
    std::vector<std::string> out;
    for (auto& line : game.trace().Events(event)) {
      const auto& v = line[field];
      out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
  }
  /// The lengths of every vibration so far.
  std::vector<int> Pulses() {
    std::vector<int> out;
    for (auto& p : game.runtime().services().localVibration().pulses()) out.push_back(p.milliseconds);
    return out;
  }
  std::size_t Count(std::string_view event) { return game.Count(event); }
};

}  // namespace squadfire::test
