// UIWin: the component of the win screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the win screen work fills in the reward count and its buttons.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UIWin : public sf::Component {
 public:
  /// The player's coins.
  sf::Ref<sf::Text> playerCoin;
  /// The reward amount; its parent is the reward group, shown or hidden as a whole.
  sf::Ref<sf::Text> reward;
  /// Watch an advertisement for double (element 0) or triple (element 1) coins.
  std::vector<sf::Ref<sf::Button>> watchAds;
  /// Goes on from the progress view to the reward view.
  sf::Ref<sf::Button> cont;
  /// Claims the reward without a multiplier.
  sf::Ref<sf::Button> claim;
  /// Icon of the treasure hat being earned; its parent is the icon group.
  sf::Ref<sf::Image> skinIcon;
  /// One icon per treasure hat, by treasure progress index.
  std::vector<std::shared_ptr<const sf::Sprite>> skinSpr;
  /// The new skin panel inside the win screen.
  sf::Ref<sf::SceneObject> getSkin;
  /// Treasure progress bar fill; its parent is the progress group.
  sf::Ref<sf::Image> fill;
  /// Treasure progress as a percentage.
  sf::Ref<sf::Text> fillText;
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
