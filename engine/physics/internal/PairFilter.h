// PairFilter: Bullet's broadphase asks it whether two objects may pair. It decides by owner,
// layers and kind, so pairs that could never matter cost nothing after the broadphase.
// Internal to engine/physics.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/LayerMatrix.h"

namespace sf::detail {

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
  /// Parts of one owner never pair; layers that do not collide never pair; a trigger pairs with
  /// a solid or a trigger when either side has a body (things that stand still, or are carried
  /// by their transforms together, never trigger each other); two solids pair only when one is a
  /// dynamic body.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  const LayerMatrix& layers_;
};

}  // namespace sf::detail
