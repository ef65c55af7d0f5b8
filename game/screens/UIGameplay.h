// UIGameplay: the component of the in-game HUD. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the HUD work fills in the level text, the tutorial and the home
// button.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UIGameplay : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
};

}  // namespace squadfire
