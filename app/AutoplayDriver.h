// AutoplayDriver: a player with one finger. Before each frame it looks at the screen (which
// screens and buttons are shown, and the road, see AutoplayRoad.h) and puts the finger where a
// person would: it taps the buttons that move the game on (play, close the tutorial, continue,
// claim, watch an ad for more coins or the one revive of a level, close the new hat screen, buy
// the upgrades it can afford on the menu) and in play holds the finger down and drags it sideways
// to steer. Everything it does goes through
// the runtime's scripted input; it never touches game state.
//
// A screen it does not know, or one that shows nothing it knows to press, gets its first visible
// button tapped after three seconds, then the back key three seconds later, and so on while the
// screen stays, each with a warning in the log, so the driver does not get stuck where a person
// would find a way on. Main thread, between frames only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/AutoplayRoad.h"
#include "app/AutoplaySkill.h"
#include "engine/math/Math.h"

namespace sf {
class Runtime;
class ScriptedInputSource;
class SceneObject;
}  // namespace sf

namespace squadfire {

class AutoplayDriver {
 public:
  /// Takes over the runtime's input with a fresh scripted source; plays with `skill` (a casual
  /// player's choices are seeded from the runtime's seed; a blind one never touches the road).
  explicit AutoplayDriver(sf::Runtime& runtime, AutoplaySkill skill = AutoplaySkill::Best);

  /// Looks at the screen and queues the finger's action for the coming frame.
  void Step();
  /// Step(), then one frame.
  void RunFrame();

  /// What the driver last decided to do, for logs and tests ("play", "tap Canvas/MainMenu/Play").
  const std::string& lastAction() const { return lastAction_; }
  /// Taps made so far.
  int taps() const { return taps_; }
  /// The screen the driver last recognised ("menu", "play", "win", "unknown", ...).
  const std::string& screen() const { return screen_; }
  /// Seconds of game time the same screen (other than play) has been shown without moving on.
  double stuckSeconds() const;

 private:
  bool Shown(const char* path) const;
  sf::SceneObject* Button(const char* path, bool mustBeInteractable) const;
  bool TapIfShown(const char* path, bool mustBeInteractable = true);
  void Tap(sf::SceneObject& widget, const std::string& name);
  void Lift();
  void Steer();
  /// Taps the next affordable upgrade on the menu, in turn; false when none is affordable.
  bool BuyAnUpgrade();
  void TapFirstVisibleButton();
  void See(const char* screen);

  sf::Runtime& runtime_;
  sf::ScriptedInputSource& script_;
  bool held_ = false;
  sf::Vec2 finger_{0};
  std::uint64_t busyUntil_ = 0;  // frame before which no new screen action is taken
  std::string screen_;
  std::uint64_t screenSince_ = 0;   // frame the current screen was first recognised
  std::uint64_t nextFallback_ = 0;  // frame before which no first-button tap is tried again
  bool warnedStuck_ = false;
  int fallbacks_ = 0;       // fallback actions tried on the current screen
  std::string lastTapped_;  // the button last tapped on the current screen
  int repeatTaps_ = 0;      // taps on it in a row, the screen staying
  bool revivedThisLevel_ = false;
  bool watchedThisWin_ = false;
  int nextUpgrade_ = 0;  // the upgrade tried first on the next purchase
  std::string lastAction_;
  int taps_ = 0;
  SteeringRules rules_;
  std::optional<CasualPlayer> casual_;  // set when it plays as a casual player
  bool blind_ = false;                  // it presses PLAY and never steers
};

}  // namespace squadfire
