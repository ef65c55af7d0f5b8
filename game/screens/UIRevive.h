// UIRevive: the revive offer after the squad leader's first fall in a level. A five-second countdown
// runs, the ring emptying and the number ticking down with a punch each second; `revive` brings the
// leader back for a rewarded ad, `cont` (or the ring running empty) gives up and opens the lose
// screen directly, without the session's finish routine. Once the ad is on its way the ring stops,
// so the offer no longer gives up by itself; an ad closed before its reward leaves the screen up
// for the player to leave with `cont`.
//
// EnableUI is called by the screen manager on every entry into the revive state. The buttons are
// wired when the screen is created from its asset, before its first frame. The countdown runs in
// game time. Main thread only.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace squadfire {

class UIRevive : public sf::Component {
 public:
  /// Countdown ring, filled from 1 down to 0.
  sf::Ref<sf::Image> fill;
  /// Seconds left.
  sf::Ref<sf::Text> countdown;
  /// Watches an advertisement to revive.
  sf::Ref<sf::Button> revive;
  /// Gives up.
  sf::Ref<sf::Button> cont;

  /// The seconds left on the countdown (5 when the screen opens).
  int countdownTime = 5;

  /// Opens the offer: the revive button by whether an ad is ready, and the countdown from 5.
  void EnableUI();
  /// `revive`: stops the ring and shows a rewarded ad that revives the leader; with none ready,
  /// Continue.
  void Revive();
  /// `cont`, or the ring run empty: straight to the lose state.
  void Continue();

  /// Wires the buttons (their references are set by now when made from the asset).
  void Created() override;
  /// Wires the buttons of a screen whose references were set after it was created.
  void Started() override;
  /// Declares the fields the screen's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  sf::Routine _CountdownText();
  void ShowCountdown();
  void StopFill();
  void WireButtons();

  bool wired_ = false;
  /// The countdown text routine now running, if any.
  sf::RoutineHandle CountdownText;
};

}  // namespace squadfire
