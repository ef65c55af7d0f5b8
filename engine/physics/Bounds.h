// Bounds: an axis-aligned box in world space.
#pragma once

#include "engine/math/Math.h"

namespace sf {

/// The axis-aligned box from `min` to `max`.
struct Bounds {
  Vec3 min{0};
  Vec3 max{0};
  /// The middle of the box.
  Vec3 center() const { return (min + max) * 0.5f; }
  /// Full lengths along x, y and z.
  Vec3 size() const { return max - min; }
  /// Whether `p` is inside or on the box.
  bool Contains(const Vec3& p) const {
    return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
  }
};

}  // namespace sf
