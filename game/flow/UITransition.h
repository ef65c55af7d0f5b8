// UITransition: the transition screen that hides the rebuilding of a level. It closes over the
// screen (the background shrinks from 6 to 0.8, then the logo fades in with a small bounce), lets
// the session manager rebuild the level, switches the screen manager to the next state, opens
// again and switches its own object off.
//
// A shrunken background still leaves a hole in its middle (it scales about the centre, so what
// covers the whole screen at 0.8 would cover it at 6 too). The optional `cover` fills it: shown
// from the moment the background has closed until it starts to open, so the rebuild behind the
// logo is hidden whole, however far the logo has faded.
//
// Everything here runs in real time, so a transition runs the same at any time scale, 0 included
// (the level rebuild itself waits for physics steps, which follow game time).
//
// A transition may start only while the screen object is active (UIManager::StartTransition
// shows it first); each one hides the object at its very end. Starting one stops any tween still
// running on the background, so an earlier transition's ending (hiding, IsGameplay) never runs.
// Main thread only.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "game/core/Enums.h"

namespace squadfire {

class UITransition : public sf::Component {
 public:
  /// Covers the screen; its uniform local scale goes between 6 (open) and 0.8 (closed).
  sf::Ref<sf::Image> background;
  /// Shown in the middle while covered; its alpha goes between 0 and 1.
  sf::Ref<sf::Image> logo;
  /// Optional: fills the closed background's hole from the end of closing to the start of opening.
  sf::Ref<sf::SceneObject> cover;

  /// Local scale of the background when open and when closed.
  static constexpr float kOpenScale = 6.0f;
  static constexpr float kClosedScale = 0.8f;

  /// After `delay` s: close, rebuild the level, switch to INGAME (`retry`) or MENU, open. With
  /// `retry` the session's IsGameplay is set once the screen has opened.
  void StartTransition(bool retry, float delay);
  /// Level start: close, rebuild the level, switch to INGAME and open. The argument has no effect.
  void StartTransition(UISTATE state);
  /// Close, switch to `state` and open, without rebuilding the level.
  void StartTransitionTreasure(UISTATE state);

  /// Prefab fields: background, logo, cover.
  static void Describe(sf::ComponentType& t);

 private:
  void Close();
  void Open(bool setGameplay);
  void FadeLogo(float alpha, float duration);
  sf::Routine _StartTransition(bool retry, float delay);
  sf::Routine _StartLevel();
  sf::Routine _StartTreasure(UISTATE state);
};

}  // namespace squadfire
