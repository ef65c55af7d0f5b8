// UIGameplay: the in-game HUD — the level number, a bar that fills as the finish line comes to the
// squad, a home button, and on the very first play a tutorial panel that holds the game until it
// is closed. Entering the in-game state (EnableUI, called by the screen manager) is what starts
// play: it sets the session's IsGameplay unless the tutorial is due.
//
// The bar moves only while IsGameplay is set, so it stands still behind the revive screen and
// during the finish routine. Home works only while IsGameplay is set (never while the tutorial
// holds the game) and leaves the level through the transition, which rebuilds the same level
// behind the menu. The buttons are wired when the screen is created from its asset, before its
// first frame. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UIGameplay : public sf::Component {
 public:
  /// The level number.
  sf::Ref<sf::Text> level;
  /// Leaves the level for the main menu.
  sf::Ref<sf::Button> home;
  /// Closes the tutorial panel.
  sf::Ref<sf::Button> closeTutorial;
  /// The tutorial panel.
  sf::Ref<sf::SceneObject> tutorial;
  /// Progress to the finish line, 0 to 1.
  sf::Ref<sf::Slider> progress;

  /// Entering play: empties the bar, shows the level, starts play or shows the tutorial.
  void EnableUI();
  /// Closes the tutorial for good and starts play.
  void CloseTutorial();
  /// Leaves the level for the menu through the transition (only while play runs).
  void Home();
  /// Sets the bar from how far the finish line has come since the level was built.
  void UpdateScore();

  /// Wires the buttons (their references are set by now when made from the asset).
  void Created() override;
  /// Wires the buttons of a screen whose references were set after it was created.
  void Started() override;
  /// Keeps the bar up to date while play runs.
  void Frame() override;
  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  void WireButtons();

  bool wired_ = false;
};

}  // namespace squadfire
