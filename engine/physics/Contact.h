// Contact: what ContactBegan tells a component about a physical contact that began.
// Valid for the length of the call only; hold Ref<Collider> to keep a collider past it.
#pragma once

#include "engine/math/Math.h"

namespace sf {

class Collider;

/// One side's view of a contact that began during the last physics step.
struct Contact {
  /// The collider touched.
  Collider* other = nullptr;
  /// This object's collider that touched it.
  Collider* self = nullptr;
  /// World point of the deepest contact (midway between the two surfaces).
  Vec3 point{0};
  /// Unit normal pointing from `other` toward `self` (the way `self` is pushed out).
  Vec3 normal{0, 1, 0};
  /// Velocity of self's body minus other's (a collider without a body counts as still), as the
  /// bodies moved just before the contact was resolved.
  Vec3 relativeVelocity{0};
};

}  // namespace sf
