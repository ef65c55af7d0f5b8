// UIRevive: the component of the revive screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the revive work fills in the offer and its countdown.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UIRevive : public sf::Component {
 public:
  /// Countdown ring, filled from 1 down to 0.
  sf::Ref<sf::Image> fill;
  /// Seconds left.
  sf::Ref<sf::Text> countdown;
  /// Watches an advertisement to revive.
  sf::Ref<sf::Button> revive;
  /// Gives up.
  sf::Ref<sf::Button> cont;

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
