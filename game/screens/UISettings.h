// UISettings: the settings dialog, shown over the main menu. It owns two switches (sound and
// vibration) and the accept button that closes it. The screen manager calls Init once while the
// game boots: it wires the controls and sets the switches to the stored profile, and a switch that
// moves there runs its handler at once, so a stored "off" reaches the audio and the vibration
// service before anything can be heard or felt. The switches start on in the asset for that reason.
//
// The handlers only answer with a sound and a pulse while the dialog is shown, so the boot stays
// silent. The switches keep their state for the whole run. Main thread only; Init needs the
// audio manager's Preload and the session's profile to have run (the boot order sees to it).
#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetRect.h"

namespace squadfire {

/// One on/off switch of the dialog, as its asset lays it out.
struct ToggleData {
  /// Name of the switch; only the asset reads it.
  std::string name;
  /// Background faded in when the switch is on.
  sf::Ref<sf::Image> backgroundOn;
  /// The knob, slid to the right when on and to the left when off.
  sf::Ref<sf::WidgetRect> handle;
  /// The on/off control.
  sf::Ref<sf::Toggle> toggle;
};

class UISettings : public sf::Component {
 public:
  /// Closes the dialog.
  sf::Ref<sf::Button> accept;
  /// The switches: element 0 is sound, element 1 is vibration.
  std::vector<ToggleData> toggleData;
  /// The dialog's animator (its "Close" state); taken from the dialog's object by Init if unset.
  sf::Ref<sf::Animator> anim;

  /// The knob's local x when its switch is on; off is the same to the left.
  static constexpr float kKnobX = 22.6f;
  /// Seconds the knob and the background take to follow a switch.
  static constexpr float kSwitchSeconds = 0.3f;
  /// Real seconds from accepting to the switch back to the menu (the closing animation's length).
  static constexpr float kCloseSeconds = 0.5f;

  /// Once, at boot: wires the button and the switches, then sets the switches to the stored
  /// Sound and Vibrate, which applies a stored "off" through the handlers.
  void Init();
  /// The accept button and the back key in the settings: a pulse, a sound, the closing animation
  /// and the menu 0.5 s later (input blocked meanwhile).
  void Accept();
  /// The sound switch: answers when shown, moves the switch's look, mutes or unmutes all audio
  /// (which stores Sound).
  void Sound(bool active);
  /// The vibration switch: answers when shown (before the change, so turning off still pulses),
  /// moves the switch's look, stores Vibrate and switches the vibration service.
  void Vibrate(bool active);
  /// Hides the dialog's object.
  void DisableUI();

  /// Restarts the opening animation each time the dialog is shown.
  void Shown() override;
  /// Prefab fields: accept, toggleData, anim.
  static void Describe(sf::ComponentType& t);

 private:
  /// The click answer of both switches, only while the dialog is shown.
  void Answer();
  /// Slides switch `index`'s knob and fades its background to the on or off look.
  void MoveSwitch(std::size_t index, bool on);

  bool wired_ = false;
};

}  // namespace squadfire
