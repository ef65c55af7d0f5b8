// UISettings: the component of the settings dialog. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the settings work fills in the sound and vibration switches.
#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace squadfire {

/// One on/off switch of the dialog, as its asset lays it out.
struct ToggleData {
  /// Name of the switch; only the asset reads it.
  std::string name;
  /// Background faded in when the switch is on.
  sf::Ref<sf::Image> backgroundOn;
  /// The knob, slid left or right.
  sf::Ref<sf::RectTransform> handle;
  /// The on/off control.
  sf::Ref<sf::Toggle> toggle;
};

class UISettings : public sf::Component {
 public:
  /// Closes the dialog.
  sf::Ref<sf::Button> accept;
  /// The switches: element 0 is sound, element 1 is vibration.
  std::vector<ToggleData> toggleData;

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();
  /// Prepares the dialog once at boot (for now: a debug log line).
  void Init();
  /// Closes the dialog and goes back to the main menu.
  void Accept();

  /// Declares the fields the dialog's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
