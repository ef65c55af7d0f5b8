// Bullet: the bullet seen flying toward a target; the damage is dealt when it is fired.
// PLACEHOLDER: only the "SetRotation" answer exists yet and it just writes a debug log line until
// the enemy work fills the class in. Main thread only.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace squadfire {

class Bullet : public sf::Component {
 public:
  /// True for an enemy's bullet.
  bool isEnemy = false;

  /// Turns the bullet toward `target` and sends it on its way.
  void SetRotation(sf::Transform* target);

  /// Declares the designer-set field and the named message.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
