// UISettings: the component of the settings dialog. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the settings work fills in the sound and vibration switches.
#pragma once

#include "engine/scene/Component.h"

namespace squadfire {

class UISettings : public sf::Component {
 public:
  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Prepares the dialog once at boot (for now: a debug log line).
  void Init();
  /// Closes the dialog and goes back to the main menu.
  void Accept();
};

}  // namespace squadfire
