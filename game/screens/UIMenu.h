// UIMenu: the component of the main menu screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the menu work fills in the upgrades, the play, shop and settings
// buttons.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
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

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
