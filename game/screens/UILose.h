// UILose: the lose screen. Every lost level pays the same consolation of 10 coins, whatever was
// earned in it; `cont` flies them in (CoinFlight) and asks for the transition back to the menu over
// the same level, rebuilt (a loss does not change the level number).
//
// EnableUI is called by the screen manager on every entry into the lose state. The button is wired
// when the screen is created from its asset, before its first frame. Main thread only.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

class UILose : public sf::Component {
 public:
  /// The consolation amount.
  sf::Ref<sf::Text> reward;
  /// The player's coins.
  sf::Ref<sf::Text> playerCoin;
  /// Collects the coins and goes back to the menu.
  sf::Ref<sf::Button> cont;
  /// The coin icons that fly to the counter.
  std::vector<sf::Ref<sf::WidgetRect>> getCoin;
  /// The coin counter icon the coins fly to.
  sf::Ref<sf::SceneObject> coinObj;

  /// Coins added by each coin but the last of the flight.
  int temp = 0;
  /// The player's coins once the flight has landed.
  int tempTotalCoin = 0;

  /// The coins every loss pays.
  static constexpr int kConsolation = 10;

  /// Sets the level's coins to the consolation and shows it with the player's coins.
  void EnableUI();
  /// `cont`: flies the consolation in, then back to the menu.
  void Continue();

  /// Wires the button (its reference is set by now when made from the asset).
  void Created() override;
  /// Wires the button of a screen whose references were set after it was created.
  void Started() override;
  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  bool wired_ = false;
  /// Set once the coins are flying, so a second collect cannot pay again.
  bool paying_ = false;
};

}  // namespace squadfire
