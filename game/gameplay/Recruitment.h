// Recruitment: sits on every squad body, the leader included. It grows new soldiers next to its
// body (gates, multipliers, the starting squad), recruits a captive its body bumps into, runs the
// gate handling when its body meets a "Multiply" trigger, and carries the body's velocity toward
// its formation slot for the squad controller's steering. Main thread only, inside a level.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "game/core/Enums.h"

namespace squadfire {

class PlayerControl;

class Recruitment : public sf::Component {
 public:
  /// The owning soldier's velocity toward its formation slot; the leader's stays zero.
  sf::Vec3 desiredVelocity{0, 0, 0};

  /// Creates one new squad soldier at this body's position plus (posX, 0, posZ).
  void SpawnAlly(float posX, float posZ);

  /// Recruits a captive that the body bumps into, together with the rest of its group.
  void ContactBegan(const sf::Contact& contact) override;
  /// Gate handling: a "Multiply" trigger adds soldiers or multiplies the squad, once.
  void TriggerEntered(sf::Collider& other) override;

  /// The squad controller of the level being played, or nullptr outside a level.
  static PlayerControl* CurrentSquad();

  /// Declares the designer-set field.
  static void Describe(sf::ComponentType& t);

 private:
  /// Applies one panel effect with every new soldier grown next to this body.
  void Apply(MULTIPLIER multiplier);
};

}  // namespace squadfire
