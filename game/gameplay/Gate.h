// Gate: a pair of panels side by side on the road; the side of the road the squad body is on when
// it reaches the gate picks the panel that applies (element 0 on the left, x <= 0; element 1 on
// the right), and the other is used up with it. The gate owns its "fired once" flags and the
// removal of its panels and colliders; the squad body's Recruitment applies the effect.
// Main thread only.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/Component.h"
#include "game/gameplay/Multiplier.h"

namespace squadfire {

class Gate : public sf::Component {
 public:
  /// The two panels: element 0 applies on the left (x <= 0), element 1 on the right (x > 0).
  std::vector<sf::Ref<Multiplier>> multi;
  /// The gate's colliders, removed when the gate is used.
  std::vector<sf::Ref<sf::Collider>> col;
  /// Set when the gate fires; guards its sound and vibration.
  bool isSound = false;
  /// Set when the gate fires.
  bool isMultiply = false;
  /// Number of times the gate has fired (at most 1).
  int multiplyCount = 0;

  /// The first time only: plays the multiply sound, vibrates 15 ms and removes the panels'
  /// Multiplier components and the gate's colliders at the end of this frame (their values stay
  /// readable until then; the panels' objects and labels stay in the scene).
  void DisableGate();

  /// The panel for a squad body at world x `bodyX`: multi[1] when x > 0, else multi[0]; nullptr
  /// when that element is missing or gone.
  Multiplier* PanelFor(float bodyX) const;

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
