// ColliderShape: a collider's volume in its object's own space, before the object's scale.
// Each collider kind fills one in; the physics world scales and places it.
#pragma once

#include "engine/math/Math.h"

namespace sf {

/// The volumes a collider can have.
enum class ColliderKind { Box, Sphere, Capsule };

/// Axis a capsule runs along, in its object's space.
enum class CapsuleAxis : int { X = 0, Y = 1, Z = 2 };

/// A collider's volume in local space; unused sizes are ignored for the kind.
struct ColliderShape {
  ColliderKind kind = ColliderKind::Box;
  /// Middle of the volume, in the object's space (scaled with it).
  Vec3 center{0};
  /// Box: full lengths along x, y and z.
  Vec3 size{1};
  /// Sphere and capsule.
  float radius = 0.5f;
  /// Capsule: total height, caps included (at least twice the radius).
  float height = 2.0f;
  /// Capsule: the axis it runs along.
  CapsuleAxis axis = CapsuleAxis::Y;
};

}  // namespace sf
