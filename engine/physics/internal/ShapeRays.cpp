// Rays against collider volumes, for PhysicsWorld::CastRay.
#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/internal/ShapeMath.h"
#include "engine/physics/internal/WorldShape.h"

namespace sf::detail {

namespace {

// First entry of a ray into a ball, for a ray that starts outside it.
bool RayBall(const Vec3& origin, const Vec3& dir, const Vec3& center, float radius, float& t) {
  // Solves |oc + t·dir|² = radius² with the t² factor taken as 1, so `dir` must be unit length.
  // From x = -5 along +x to a unit ball at 0: b = -5, c = 24, disc = 1, t = 4.
  const Vec3 oc = origin - center;
  const float b = glm::dot(oc, dir);
  const float c = Length2(oc) - radius * radius;
  const float disc = b * b - c;
  if (disc < 0) return false;
  t = -b - std::sqrt(disc);
  return t >= 0;
}

bool RayCapsule(const Vec3& origin, const Vec3& dir, const WorldShape& s, float& best, Vec3& normal) {
  bool hit = false;
  const Vec3 ba = s.b - s.a;
  const float baba = Length2(ba);
  if (baba > 1e-12f) {
    // The side: solve |(p - a) × ba|² = r² |ba|² for p on the ray, then keep hits between the caps.
    const Vec3 oa = origin - s.a;
    const float bard = glm::dot(ba, dir), baoa = glm::dot(ba, oa);
    // With a unit `dir`, qa shrinks to zero as the ray turns parallel to the axis. The side is
    // then skipped, which also avoids dividing by zero, and the caps decide.
    const float qa = baba - bard * bard;
    const float qb = baba * glm::dot(dir, oa) - baoa * bard;
    const float qc = baba * Length2(oa) - baoa * baoa - s.radius * s.radius * baba;
    const float h = qb * qb - qa * qc;
    if (qa > 1e-12f && h >= 0) {
      const float t = (-qb - std::sqrt(h)) / qa;
      // y is the hit's place along the axis scaled by |ba|², so 0 is the end at a and baba the end
      // at b. Hits beyond either belong to the caps.
      const float y = baoa + t * bard;
      if (t >= 0 && y > 0 && y < baba && t < best) {
        best = t;
        const Vec3 p = origin + dir * t;
        normal = (p - (s.a + ba * (y / baba))) / s.radius;
        hit = true;
      }
    }
  }
  // Both caps are tried even after a side hit; `t < best` keeps the nearest. A segment too short
  // for the side test is covered here alone.
  for (const Vec3* cap : {&s.a, &s.b}) {
    float t = 0;
    if (RayBall(origin, dir, *cap, s.radius, t) && t < best) {
      best = t;
      normal = (origin + dir * t - *cap) / s.radius;
      hit = true;
    }
  }
  return hit;
}

bool RayBox(const Vec3& origin, const Vec3& dir, const WorldShape& s, float& best, Vec3& normal) {
  const Vec3 o = ToLocal(origin, s.center, s.axes);
  const Vec3 d{glm::dot(dir, s.axes[0]), glm::dot(dir, s.axes[1]), glm::dot(dir, s.axes[2])};
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  int enterAxis = -1;
  float enterSign = 1;
  for (int i = 0; i < 3; ++i) {
    // A ray parallel to this pair of faces never crosses them: it misses if it starts outside
    // them, otherwise they set no limit.
    if (std::abs(d[i]) < 1e-12f) {
      if (std::abs(o[i]) > s.half[i]) return false;
      continue;
    }
    float t1 = (-s.half[i] - o[i]) / d[i];
    float t2 = (s.half[i] - o[i]) / d[i];
    float sign = -1;  // entering through the negative face
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    // The ray is inside the box only once it has entered all three slabs, so the latest entry
    // gives the distance and the face.
    if (t1 > enter) {
      enter = t1;
      enterAxis = i;
      enterSign = sign;
    }
    leave = std::min(leave, t2);
  }
  // A negative `enter` means the box is behind the start or around it. With half 1, a start at x =
  // -3 going +x enters at 2 and leaves at 4.
  if (enterAxis < 0 || enter > leave || enter < 0 || enter >= best) return false;
  best = enter;
  normal = s.axes[enterAxis] * enterSign;
  return true;
}

}  // namespace

bool RayHits(const WorldShape& s, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
             Vec3& normal) {
  float best = maxDistance;
  bool hit = false;
  switch (s.kind) {
    case ColliderKind::Sphere: {
      if (Length2(origin - s.center) < s.radius * s.radius) return false;
      float t = 0;
      if (RayBall(origin, direction, s.center, s.radius, t) && t <= best) {
        best = t;
        normal = (origin + direction * t - s.center) / s.radius;
        hit = true;
      }
      break;
    }
    case ColliderKind::Box: {
      const Vec3 o = ToLocal(origin, s.center, s.axes);
      if (std::abs(o.x) < s.half.x && std::abs(o.y) < s.half.y && std::abs(o.z) < s.half.z) return false;
      // RayBox accepts only t < best, so the limit moves up one float to keep a hit at exactly
      // maxDistance, as the sphere's `<=` does.
      best = std::nextafter(best, std::numeric_limits<float>::infinity());
      hit = RayBox(origin, direction, s, best, normal);
      break;
    }
    case ColliderKind::Capsule:
      if (Length2(origin - ClosestOnSegment(s.a, s.b, origin)) < s.radius * s.radius) return false;
      best = std::nextafter(best, std::numeric_limits<float>::infinity());
      hit = RayCapsule(origin, direction, s, best, normal);
      break;
  }
  // On a miss, `distance` and `normal` keep the caller's values.
  if (hit) distance = best;
  return hit;
}

}  // namespace sf::detail
