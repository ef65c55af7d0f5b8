// UIWin: the component of the win screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the win screen work fills in the reward count and its buttons.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UIWin : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
};

}  // namespace squadfire
