// UIMenu: the main menu, shown between levels over the next level, already built behind it. It
// shows the coins, starts the level, opens the settings and the shop, and sells the three
// permanent upgrades (starting soldiers, leader hit points, chest coin bonus), each from level 1 to
// maxUpgrade at 150 × level + 100 coins a step.
//
// The screen keeps no state of its own: EnableUI reads everything it shows from the profile, and
// the screen manager calls it on every entry into the menu. The buttons are wired to their
// handlers when the screen is created from its asset, before its first frame. Main thread only.
#pragma once

#include <array>

#include "engine/math/Saturating.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UIMenu : public sf::Component {
 public:
  /// The player's coins.
  sf::Ref<sf::Text> money;
  /// Opens the settings screen.
  sf::Ref<sf::Button> settings;
  /// Starts the level.
  sf::Ref<sf::Button> play;
  /// Opens the shop.
  sf::Ref<sf::Button> shop;
  /// Buys the next ally upgrade.
  sf::Ref<sf::Button> upAlly;
  /// Buys the next hit-point upgrade.
  sf::Ref<sf::Button> upHP;
  /// Buys the next coin upgrade.
  sf::Ref<sf::Button> upCoin;
  /// Price of the next ally upgrade, or "MAX".
  sf::Ref<sf::Text> allyPrice;
  /// Price of the next hit-point upgrade, or "MAX".
  sf::Ref<sf::Text> HPPrice;
  /// Price of the next coin upgrade, or "MAX".
  sf::Ref<sf::Text> coinPrice;
  /// Current ally upgrade level, or "MAX".
  sf::Ref<sf::Text> allyLvl;
  /// Current hit-point upgrade level, or "MAX".
  sf::Ref<sf::Text> HPLvl;
  /// Current coin upgrade level, or "MAX".
  sf::Ref<sf::Text> coinLvl;

  /// The highest level of every upgrade; fixed, not set by the asset.
  int maxUpgrade = 6;

  /// The coins the step from upgrade level `level` to the next costs. A level below 1 only comes
  /// from a damaged profile and costs the first step, so no price ever pays the player.
  static int Price(int level) { return sf::AddSaturated(sf::MultiplySaturated(150, level < 1 ? 1 : level), 100); }

  /// Refreshes the coins, and each upgrade's price, level and button state, from the profile.
  void EnableUI();
  /// Play button: to the in-game state, and the level's analytics start ("Level<n>").
  void Play();
  /// Settings button: to the settings state.
  void Setting();
  /// Shop button: to the shop state.
  void Shop();
  /// Buys the next ally upgrade when affordable and below the cap; the waiting squad gains its soldier.
  void UpgradeAlly();
  /// Buys the next hit-point upgrade when affordable and below the cap; the leader's hit points follow.
  void UpgradeHP();
  /// Buys the next coin upgrade when affordable and below the cap (it pays at the next win).
  void UpgradeCoin();

  /// Wires the buttons (their references are set by now when made from the asset).
  void Created() override;
  /// Wires the buttons of a screen whose references were set after it was created.
  void Started() override;
  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  enum class Upgrade { Ally, HP, Coin };
  void Buy(Upgrade upgrade);
  void WireButtons();
  /// Fades the tag behind a price text while its upgrade cannot be bought.
  void ShowPriceTag(int row, const sf::Ref<sf::Text>& price, bool buyable);

  bool wired_ = false;
  /// The designed opacity of each upgrade's price tag (ally, HP, coin); below 0 until first seen.
  std::array<float, 3> tagOpacity_{-1, -1, -1};
};

}  // namespace squadfire
