// PairFilter: Bullet's broadphase asks it whether two objects may pair. It decides by owner,
// layers and kind, so pairs that could never matter cost nothing after the broadphase. Most pairs
// it is asked about are turned away by their layers (a crowd of squad bodies, whose layer never
// meets itself): the layers ride in each broadphase handle's filter mask, so those pairs are
// answered from the two handles alone. Bullet leaves the group and mask of a handle to the filter
// it is given (the group carries the query layers, see QueryIndex); a Bullet call that reads them
// itself (contactTest, a world rayTest) would see these meanings.
// Internal to engine/physics.
#pragma once

#include <btBulletCollisionCommon.h>

#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/Records.h"

namespace sf::detail {

class PairFilter : public btOverlapFilterCallback {
 public:
  explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
  /// Parts of one owner never pair; layers that do not collide never pair; a trigger pairs with
  /// a solid or a trigger when either side has a body (things that stand still, or are carried
  /// by their transforms together, never trigger each other); two solids pair only when one is a
  /// dynamic body.
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
  /// The filter mask an entry's broadphase handle is given when it joins: its layers. An entry's
  /// layers change only when it joins again.
  static int MaskOf(const PairEntry& entry) { return static_cast<int>(entry.layers); }

 private:
  const LayerMatrix& layers_;
};

}  // namespace sf::detail
