// UIRevive: the component of the revive screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the revive work fills in the offer and its countdown.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UIRevive : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
};

}  // namespace squadfire
