/*
 * Sizes a collider's local shape, places it in the world and tests that volume exactly against a
 * query's ball or box. The work has two stages, scaling and placing, so that a collider that only
 * moved can be placed again from its stored scaled form. The overlap tests bring ball centres and
 * capsule segments into a box's own space, where the box is just its half extents around zero.
 * Distances stay squared throughout, and no state is kept between calls.
 */
#include "engine/physics/internal/WorldShape.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/internal/ShapeMath.h"

namespace sf::detail {

namespace {

// Whether the segment p0-p1 (in the box's own space) passes through the box (slab test).
bool SegmentCrossesBox(const Vec3& p0, const Vec3& p1, const Vec3& half) {
  const Vec3 d = p1 - p0;
  // The part of the segment inside all slabs so far, as fractions of its length. With x from -3 to
  // 1 and a half extent of 1, d is 4, so t1 = 0.5, t2 = 1 and the second half is inside.
  float enter = 0, leave = 1;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to this slab would divide by almost zero. It is either outside along its
    // whole length or not limited by this axis.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(p0[i]) > half[i]) return false;
      continue;
    }
    float t1 = (-half[i] - p0[i]) / d[i];
    float t2 = (half[i] - p0[i]) / d[i];
    if (t1 > t2) std::swap(t1, t2);
    enter = std::max(enter, t1);
    leave = std::min(leave, t2);
    if (enter > leave) return false;
  }
  return true;
}

// Squared distance between a segment and a box, both in the box's own space. The distance from a
// point moving along a line to a convex box is convex in the line parameter, so a golden-section
// search finds its minimum; crossing segments are caught first because the minimum is then flat.
float SegmentBoxDistance2(const Vec3& p0, const Vec3& p1, const Vec3& half) {
  if (SegmentCrossesBox(p0, p1, half)) return 0;
  auto f = [&](float t) { return PointBoxDistance2(p0 + (p1 - p0) * t, half); };
  constexpr float kGolden = 0.618033988f;
  float lo = 0, hi = 1;
  float x1 = hi - kGolden * (hi - lo), x2 = lo + kGolden * (hi - lo);
  float f1 = f(x1), f2 = f(x2);
  // Each round keeps 0.618 of the interval and reuses one of the two probes, so it costs one new
  // distance. After 40 rounds about 4e-9 of the segment is left, finer than a float resolves near
  // 1.
  for (int i = 0; i < 40; ++i) {
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - kGolden * (hi - lo);
      f1 = f(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + kGolden * (hi - lo);
      f2 = f(x2);
    }
  }
  // The probes only approach the ends, so a minimum lying exactly at an end is sampled directly.
  return std::min({f1, f2, f(0), f(1)});
}

// Separating-axis test of two oriented boxes: the 3 + 3 face axes and the 9 edge-pair axes.
bool OrientedBoxesOverlap(const Vec3& ca, const Vec3 aAxes[3], const Vec3& ha, const Vec3& cb, const Vec3 bAxes[3],
                          const Vec3& hb) {
  constexpr float kEpsilon = 1e-6f;  // keeps near-parallel edge axes from reporting false gaps
  float r[3][3], absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // The axes of b expressed in a's frame; t below is the offset between the centres in that
      // same frame.
      r[i][j] = glm::dot(aAxes[i], bAxes[j]);
      absR[i][j] = std::abs(r[i][j]) + kEpsilon;
    }
  }
  const Vec3 d = cb - ca;
  const float t[3] = {glm::dot(d, aAxes[0]), glm::dot(d, aAxes[1]), glm::dot(d, aAxes[2])};
  for (int i = 0; i < 3; ++i) {
    // Half the width of b seen along a's axis i. A b with half extents of 1, turned 45 degrees
    // about z, gives about 1.414 along x.
    const float rb = hb[0] * absR[i][0] + hb[1] * absR[i][1] + hb[2] * absR[i][2];
    if (std::abs(t[i]) > ha[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const float ra = ha[0] * absR[0][j] + ha[1] * absR[1][j] + ha[2] * absR[2][j];
    if (std::abs(t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j]) > ra + hb[j]) return false;
  }
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      // The axis is the cross product of a's axis i and b's axis j, so extents along those two
      // drop out. It isn't normalized: both sides of the comparison carry the same length factor.
      const float ra = ha[i1] * absR[i2][j] + ha[i2] * absR[i1][j];
      const float rb = hb[j1] * absR[i][j2] + hb[j2] * absR[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra + rb) return false;
    }
  }
  return true;
}

}  // namespace

// Mirroring scales and negative sizes count by magnitude, and half extents and radii never fall
// below kMinShapeSize.
ScaledShape ScaleShape(const ColliderShape& local, const Vec3& worldScale) {
  const Vec3 s = glm::abs(worldScale);
  ScaledShape out;
  out.kind = local.kind;
  switch (local.kind) {
    case ColliderKind::Box: out.half = glm::max(glm::abs(local.size) * s * 0.5f, Vec3(kMinShapeSize)); break;
    case ColliderKind::Sphere:
      out.radius = std::max(std::abs(local.radius) * std::max({s.x, s.y, s.z}), kMinShapeSize);
      break;
    case ColliderKind::Capsule: {
      const int axis = std::clamp(static_cast<int>(local.axis), 0, 2);
      out.axis = axis;
      const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
      out.radius = std::max(std::abs(local.radius) * across, kMinShapeSize);
      // The height includes both caps. Height 2, radius 0.5 and scale (1, 3, 2) along y give
      // radius 1 and half segment 3 - 1 = 2; a height too short for its caps leaves 0, a ball.
      out.halfSegment = std::max(0.0f, std::abs(local.height) * s[axis] * 0.5f - out.radius);
      break;
    }
  }
  return out;
}

// Expects a unit rotation, since it isn't normalized here. Only the fields the kind uses are
// filled; the others keep their defaults.
WorldShape PlaceShape(const ScaledShape& shape, const Vec3& center, const Quat& rotation) {
  WorldShape w;
  w.kind = shape.kind;
  w.center = center;
  const glm::mat3 m = glm::mat3_cast(rotation);
  for (int i = 0; i < 3; ++i) w.axes[i] = m[i];
  switch (shape.kind) {
    case ColliderKind::Box: {
      w.half = shape.half;
      // Tightest world box around the turned one: half extents (2, 1, 1) turned 90 degrees about z
      // give (1, 2, 1).
      const Vec3 extent =
          glm::abs(w.axes[0]) * w.half.x + glm::abs(w.axes[1]) * w.half.y + glm::abs(w.axes[2]) * w.half.z;
      w.min = center - extent;
      w.max = center + extent;
      break;
    }
    case ColliderKind::Sphere:
      w.radius = shape.radius;
      w.min = center - Vec3(w.radius);
      w.max = center + Vec3(w.radius);
      break;
    case ColliderKind::Capsule: {
      w.radius = shape.radius;
      const Vec3 along = w.axes[shape.axis] * shape.halfSegment;
      w.a = center - along;
      w.b = center + along;
      w.min = glm::min(w.a, w.b) - Vec3(w.radius);
      w.max = glm::max(w.a, w.b) + Vec3(w.radius);
      break;
    }
  }
  return w;
}

OrientedBox MakeOrientedBox(const Vec3& center, const Vec3& half, const Quat& rotation) {
  OrientedBox box;
  box.center = center;
  box.half = glm::abs(half);
  // A scaled quaternion would give axes that aren't unit length and spoil the projections, so it
  // is normalized; a zero one must be rejected before the call, as QueryBox does.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  for (int i = 0; i < 3; ++i) box.axes[i] = m[i];
  return box;
}

// The radius must not be negative, because squaring would hide the sign.
bool SphereOverlaps(const WorldShape& s, const Vec3& center, float radius) {
  switch (s.kind) {
    case ColliderKind::Sphere: {
      const float reach = radius + s.radius;
      return Length2(center - s.center) <= reach * reach;
    }
    case ColliderKind::Box: return PointBoxDistance2(ToLocal(center, s.center, s.axes), s.half) <= radius * radius;
    case ColliderKind::Capsule: {
      const float reach = radius + s.radius;
      return Length2(center - ClosestOnSegment(s.a, s.b, center)) <= reach * reach;
    }
  }
  return false;
}

bool BoxOverlaps(const WorldShape& s, const OrientedBox& box) {
  switch (s.kind) {
    case ColliderKind::Sphere:
      return PointBoxDistance2(ToLocal(s.center, box.center, box.axes), box.half) <= s.radius * s.radius;
    case ColliderKind::Box: return OrientedBoxesOverlap(box.center, box.axes, box.half, s.center, s.axes, s.half);
    case ColliderKind::Capsule:
      // Moving both ends into the box's space keeps distances, so the capsule's radius still
      // applies unchanged.
      return SegmentBoxDistance2(ToLocal(s.a, box.center, box.axes), ToLocal(s.b, box.center, box.axes), box.half) <=
             s.radius * s.radius;
  }
  return false;
}

}  // namespace sf::detail
