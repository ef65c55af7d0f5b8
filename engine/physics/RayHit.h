// RayHit: what PhysicsWorld::CastRay found.
#pragma once

#include "engine/math/Math.h"

namespace sf {

class Collider;

/// The nearest collider a ray met. Valid until the collider goes; hold Ref<Collider> past a frame.
struct RayHit {
  /// The collider hit (nullptr when nothing was).
  Collider* collider = nullptr;
  /// Where the ray entered it.
  Vec3 point{0};
  /// Unit surface normal there, facing the ray's origin.
  Vec3 normal{0, 1, 0};
  /// From the ray's origin to `point`.
  float distance = 0;
};

}  // namespace sf
