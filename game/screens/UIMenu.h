// UIMenu: the component of the main menu screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the menu work fills in the upgrades, the play, shop and settings
// buttons.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UIMenu : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
};

}  // namespace squadfire
