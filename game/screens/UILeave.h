// UILeave: the leave dialog, opened over the main menu by the back key. It asks whether to quit:
// cancel (the button, or the back key again) closes it and returns to the menu, confirm quits
// the application. Each time it is shown its animator is switched on and plays the opening from
// the start; AnimationDone, the end of that opening, switches it off again.
//
// The buttons are wired when the dialog is made from its asset, before its first frame. Shown by
// the screen manager's LEAVE state and hidden by its next MENU switch. Main thread only.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace squadfire {

class UILeave : public sf::Component {
 public:
  /// Closes the dialog and stays in the game.
  sf::Ref<sf::Button> cancel;
  /// Quits the game.
  sf::Ref<sf::Button> confirm;
  /// The dialog's animator (its opening, and its "Close" state); taken from the dialog's object
  /// before its first frame if unset.
  sf::Ref<sf::Animator> anim;

  /// Real seconds from cancelling to the switch back to the menu (the closing animation's length).
  static constexpr float kCloseSeconds = 0.33f;

  /// The cancel button and the back key in the dialog: a sound, a pulse, the closing animation and
  /// the menu 0.33 s later (input blocked meanwhile).
  void Cancel();
  /// The confirm button: asks the runtime to quit.
  void Confirm();
  /// The end of the opening animation: switches the animator off (also the named message
  /// "AnimationDone", for an event of the dialog's animation).
  void AnimationDone();

  /// Takes the animator and wires the buttons (their references are set by now when made from
  /// the asset).
  void Created() override;
  /// The same for a dialog whose references were set after it was created.
  void Started() override;
  /// Switches the animator on and restarts the opening.
  void Shown() override;
  /// Prefab fields: cancel, confirm, anim; message "AnimationDone".
  static void Describe(sf::ComponentType& t);

 private:
  void Prepare();

  bool wired_ = false;
};

}  // namespace squadfire
