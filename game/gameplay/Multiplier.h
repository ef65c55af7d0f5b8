// Multiplier: one panel on the road that adds soldiers to the squad or multiplies it. The panel is
// passive: a squad body's Recruitment does the work when it runs into the panel's trigger (tagged
// "Multiply") and then calls Multiply() for the feedback. The panel owns its label and the
// "fired once" flags. Main thread only.
#pragma once

#include <string>

#include "engine/render/WorldText.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace squadfire {

class Multiplier : public sf::Component {
 public:
  /// The panel's effect.
  MULTIPLIER multiplier = MULTIPLIER::ADD_2;
  /// The panel's label, written from `multiplier` before the first frame.
  sf::Ref<sf::WorldText> multiText;
  /// Set when the panel fires; guards its sound and vibration.
  bool isSound = false;
  /// Set when the panel fires.
  bool isMultiply = false;
  /// Number of times the panel has fired (at most 1).
  int multiplyCount = 0;

  /// The label text of an effect ("+2", "+5", "+10", "x2", "x3"); empty for any other value.
  static std::string Label(MULTIPLIER value);

  /// Writes the label of `multiplier` into `multiText` (an unknown value leaves the text as is).
  void Started() override;

  /// Fires the panel's feedback (15 ms vibration and the multiply sound) the first time only.
  void Multiply();

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
