// Bounds: an axis-aligned box in some space (a mesh's own, or the world), kept as a centre and
// half-sizes. The renderer culls with it and game code asks it where a thing ends.
#pragma once

#include "engine/math/Math.h"

namespace sf {

struct Bounds {
  /// Middle of the box.
  Vec3 center{0};
  /// Half the size along each axis; never negative.
  Vec3 extents{0};

  /// A box from its middle and its full size.
  static Bounds FromCenterSize(const Vec3& center, const Vec3& size) { return {center, glm::abs(size) * 0.5f}; }
  /// A box from its two corners, in either order.
  static Bounds FromMinMax(const Vec3& a, const Vec3& b) {
    const Vec3 lo = glm::min(a, b), hi = glm::max(a, b);
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
  }

  /// Full size along each axis.
  Vec3 size() const { return extents * 2.0f; }
  /// The corner with the smallest coordinates.
  Vec3 min() const { return center - extents; }
  /// The corner with the largest coordinates.
  Vec3 max() const { return center + extents; }
  /// Whether `point` is inside or on the surface.
  bool Contains(const Vec3& point) const {
    const Vec3 d = glm::abs(point - center);
    return d.x <= extents.x && d.y <= extents.y && d.z <= extents.z;
  }
  /// Whether the two boxes overlap or touch.
  bool Intersects(const Bounds& other) const {
    const Vec3 d = glm::abs(other.center - center);
    const Vec3 reach = extents + other.extents;
    return d.x <= reach.x && d.y <= reach.y && d.z <= reach.z;
  }
  /// Grows to take in `point`.
  void Encapsulate(const Vec3& point) { *this = FromMinMax(glm::min(min(), point), glm::max(max(), point)); }

  /// The world-aligned box around this box carried by `m` (rotation, scale and translation).
  Bounds Transformed(const Mat4& m) const;

  friend bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace sf
