// UISkin: the new-hat panel inside the win screen. Every fifth win the win screen shows it over its
// progress view; `cont` closes it, and closing grants the treasure hat being earned (through the
// shop, which also equips it), picks the next treasure hat the player does not own yet, and starts
// the count of wins toward it again. Once every treasure hat is owned the next one is 10 and the
// win screen no longer opens the panel.
//
// The button is wired when the panel is created from its asset, before its first frame. Main
// thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"

namespace squadfire {

class UISkin : public sf::Component {
 public:
  /// Treasure hats are hats 1 to 5; TreasureSkin 0 to 4 names the next of them.
  static constexpr int kTreasureHats = 5;
  /// TreasureSkin once every treasure hat is owned.
  static constexpr int kAllOwned = 10;

  /// Closes the panel.
  sf::Ref<sf::Button> cont;

  /// `cont`: grants the treasure hat, advances TreasureSkin past owned hats, WinLevel 0, hides
  /// the panel.
  void Continue();
  /// Moves TreasureSkin past treasure hats that are already owned (10 when all five are); a value
  /// outside 1 to 5 is left as it is.
  void CheckSkin();

  /// Wires the button (its reference is set by now when made from the asset).
  void Created() override;
  /// Wires the button of a panel whose reference was set after it was created.
  void Started() override;
  /// Declares the field the panel's asset sets.
  static void Describe(sf::ComponentType& t);

 private:
  void WireButton();

  bool wired_ = false;
};

}  // namespace squadfire
