// UIShop: the component of the shop screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the shop work fills in the hats, the colours and the roll.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace squadfire {

class UIShop : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Prepares the shop once at boot; the boot waits for it (for now it ends at once).
  sf::Routine Init();
};

}  // namespace squadfire
