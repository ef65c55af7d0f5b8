// UILoading: the loading screen shown during boot: a bar that fills as the screens are built, a
// text that reads either the percentage or an animated "Loading", and the closing animation.
// The text routine runs while the screen is shown and ends for good when it is hidden.
// Main thread only.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UILoading : public sf::Component {
 public:
  /// The screen's animator, taken from the same object before the first frame.
  sf::Ref<sf::Animator> anim;
  /// The text under the bar (designer).
  sf::Ref<sf::Text> loading;
  /// The bar (designer); its own range keeps it from running past full.
  sf::Ref<sf::Slider> loadingBar;
  /// The running total of the increments; the bar shows one increment more.
  float currValue = 0;
  /// Show "LOADING...<n>%" instead of the animated word (designer).
  bool isPercent = false;

  /// Adds `value` to the total and slides the bar over 0.3 s to the new total plus `value` again.
  void AddLoadingBar(float value);
  /// Plays the "Close" state and hides the screen 0.67 s of game time later.
  void FadeAnimation();

  /// Takes the animator, starts the text routine and empties the bar.
  void Started() override;
  /// Prefab fields: loading, loadingBar, isPercent.
  static void Describe(sf::ComponentType& t);

 private:
  sf::Routine _PercentText();
  sf::Routine _LoadingText();
  sf::Routine _FadeAnimation();
};

}  // namespace squadfire
