// Enemy: the enemy soldier. PLACEHOLDER: only what the squad's soldiers call exists yet (their
// pick's alive flag, the "Targetted", "TargetPlayer" and "Die" answers); each operation just writes
// a debug log line until the enemy work fills the class in. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace squadfire {

class Enemy : public sf::Component {
 public:
  /// True once the enemy is dead.
  bool isDie = false;

  /// A squad soldier `t` has picked this enemy.
  void Targetted(sf::Transform* t);
  /// Aims back at a squad soldier after `delay` seconds.
  void TargetPlayer(float delay);
  /// Dies from one shot.
  void Die();

  /// Declares the named messages.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
