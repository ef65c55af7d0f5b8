// UIGameplay: the component of the in-game HUD. PLACEHOLDER: for now it only answers the screen manager with
// debug log lines and changes nothing on the screen; the HUD work fills in the level text, the tutorial and the home
// button.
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

  /// Refreshes the screen when its state is entered (for now: a debug log line).
  void EnableUI();

  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
