// Coin: the floating reward text the finish routine places over the chest ("+75" and the coin
// icon). It owns nothing but the text it writes; the finish routine moves and shrinks it.
// Main thread only.
#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace squadfire {

class Coin : public sf::Component {
 public:
  /// The text that shows the amount.
  sf::Ref<sf::Text> coinText;

  /// Sets the text to "+" + coin + " <sprite=2>" (sprite 2 of the text's sprite set is the coin).
  /// Reached by the named message "SetCoin".
  void SetCoin(int coin);

  /// The text SetCoin writes for `coin`.
  static std::string CoinText(int coin);

  /// Declares the field and the "SetCoin" message.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
