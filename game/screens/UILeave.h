// UILeave: the component of the leave dialog. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the dialog work fills in its buttons.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UILeave : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Closes the dialog and goes back to the main menu.
  void Cancel();
};

}  // namespace squadfire
