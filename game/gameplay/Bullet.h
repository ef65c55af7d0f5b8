// Bullet: the bullet seen flying toward a target. The shot's damage is dealt by the shooter at the
// moment of firing, so the bullet has no collision effect; it only flies at 25 units per second
// and goes once it has passed its target's depth, lost its target (0.3 s later) or lived 3 s.
// Main thread only.
#pragma once

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace squadfire {

class Bullet : public sf::Component {
 public:
  /// The lifetime routine.
  sf::RoutineHandle StartBullet;
  /// True for an enemy's bullet, which flies toward negative z.
  bool isEnemy = false;
  /// The target.
  sf::Ref<sf::Transform> tempPos;

  /// Aims the bullet 2 units above `pos` and follows that target's depth.
  void SetRotation(sf::Transform* pos);
  /// Marks the bullet as an enemy's.
  void SetEnemyBullet();
  /// Removes the bullet at once.
  void Stop();

  /// Starts the 3 s lifetime.
  void Started() override;
  /// Flies forward and checks the target's depth.
  void Frame() override;

  /// Declares the designer-set field and the named messages.
  static void Describe(sf::ComponentType& t);

 private:
  /// Waits `time` seconds of game time, then removes the bullet.
  sf::Routine _StartBullet(float time);
  /// True once the bullet's removal is on its way.
  bool leaving_ = false;
};

}  // namespace squadfire
