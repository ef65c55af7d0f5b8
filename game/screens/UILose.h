// UILose: the component of the lose screen. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the lose screen work fills in the consolation and its button.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UILose : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
};

}  // namespace squadfire
