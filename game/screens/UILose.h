// UILose: the component of the lose screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the lose screen work fills in the consolation and its button.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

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
  std::vector<sf::Ref<sf::RectTransform>> getCoin;
  /// The coin counter icon the coins fly to.
  sf::Ref<sf::SceneObject> coinObj;

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
