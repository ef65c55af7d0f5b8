// Small geometry helpers the exact shape tests share. Internal to engine/physics.
#pragma once

#include <algorithm>

#include "engine/math/Math.h"

namespace sf::detail {

/// The point of segment a-b nearest to p.
inline Vec3 ClosestOnSegment(const Vec3& a, const Vec3& b, const Vec3& p) {
  const Vec3 ab = b - a;
  const float len2 = glm::dot(ab, ab);
  const float t = len2 > 0 ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * t;
}

/// Squared length.
inline float Length2(const Vec3& v) { return glm::dot(v, v); }

/// Squared distance from a point (in a box's own space) to the box.
inline float PointBoxDistance2(const Vec3& p, const Vec3& half) {
  const Vec3 outside = glm::max(glm::abs(p) - half, Vec3(0));
  return Length2(outside);
}

/// `p` in the frame of `center` and unit `axes`.
inline Vec3 ToLocal(const Vec3& p, const Vec3& center, const Vec3 axes[3]) {
  const Vec3 d = p - center;
  return {glm::dot(d, axes[0]), glm::dot(d, axes[1]), glm::dot(d, axes[2])};
}

}  // namespace sf::detail
