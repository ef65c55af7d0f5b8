// Shared by the menu and HUD tests: the real game, headless on the real assets, booted to the main
// menu in a temporary data folder, with short ways to set the profile, re-enter the menu and read
// what the player saw and heard.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UIMenu.h"
#include "tests/headless/HeadlessGame.h"

namespace squadfire::test {

/// The squad round's component types, which the real stages use, until the game registers them itself.
inline bool RegisterSquadRound() {
  RegisterGameComponents();
  return true;
}

class MenuGame : public ::testing::Test {
 protected:
  bool registered_ = RegisterSquadRound();
  std::filesystem::path data = TempFolder("squad-d");
  HeadlessGame game{data};

  void SetUp() override { ASSERT_TRUE(game.Play("wait-state MENU 20\nwait-real 0.5\n")); }
  ~MenuGame() override { std::filesystem::remove_all(data); }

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
  std::size_t Count(const std::string& event) { return game.trace().Events(event).size(); }
};

/// The text a widget reference shows, or "<none>".
inline std::string Shown(const sf::Ref<sf::Text>& text) { return text ? text->text() : "<none>"; }

}  // namespace squadfire::test
