// UILeave: the component of the leave dialog. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the dialog work fills in its buttons.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace squadfire {

class UILeave : public sf::Component {
 public:
  /// Closes the dialog and stays in the level.
  sf::Ref<sf::Button> cancel;
  /// Leaves the level.
  sf::Ref<sf::Button> confirm;

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Closes the dialog and goes back to the main menu.
  void Cancel();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
