// WorldShape: a collider's volume scaled and placed in the world, and the exact tests the
// queries run on it (after the broadphase has picked candidates). Plain geometry, no Bullet.
// Internal to engine/physics.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"

namespace sf::detail {

/// A collider's volume after its object's lossy scale, still unplaced.
struct ScaledShape {
  ColliderKind kind = ColliderKind::Box;
  /// Box half extents.
  Vec3 half{0.5f};
  /// Sphere and capsule radius.
  float radius = 0.5f;
  /// Capsule: half the length of the segment between the caps' centres.
  float halfSegment = 0;
  /// Capsule axis (0 x, 1 y, 2 z).
  int axis = 1;
};

/// The smallest size a volume gets; Bullet misbehaves on flat or empty shapes.
inline constexpr float kMinShapeSize = 1e-3f;

/// Scales `local` by `worldScale` (absolute values; spheres by the largest axis).
ScaledShape ScaleShape(const ColliderShape& local, const Vec3& worldScale);

/// A volume in the world.
struct WorldShape {
  /// World box around the volume (first: the queries' cheap test reads it alone).
  Vec3 min{0}, max{0};
  ColliderKind kind = ColliderKind::Box;
  Vec3 center{0};
  /// Unit world axes of the volume (its object's axes).
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0};
  float radius = 0;
  /// Capsule: the segment between the caps' centres.
  Vec3 a{0}, b{0};
};

/// Places `shape` with its middle at `center`, turned by `rotation`.
WorldShape PlaceShape(const ScaledShape& shape, const Vec3& center, const Quat& rotation);

/// An oriented box (the box query).
struct OrientedBox {
  Vec3 center{0};
  Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0};
};
/// The box of `half` extents turned by `rotation` around `center`.
OrientedBox MakeOrientedBox(const Vec3& center, const Vec3& half, const Quat& rotation);

/// Whether two world boxes overlap (touching counts).
inline bool BoxesOverlap(const Vec3& minA, const Vec3& maxA, const Vec3& minB, const Vec3& maxB) {
  return minA.x <= maxB.x && minB.x <= maxA.x && minA.y <= maxB.y && minB.y <= maxA.y && minA.z <= maxB.z &&
         minB.z <= maxA.z;
}

/// Whether the ball overlaps the volume (touching counts).
bool SphereOverlaps(const WorldShape& shape, const Vec3& center, float radius);
/// Whether the oriented box overlaps the volume (touching counts).
bool BoxOverlaps(const WorldShape& shape, const OrientedBox& box);
/// Where the ray from `origin` along unit `direction` enters the volume within `maxDistance`.
/// A ray that starts inside the volume does not hit it.
bool RayHits(const WorldShape& shape, const Vec3& origin, const Vec3& direction, float maxDistance, float& distance,
             Vec3& normal);

}  // namespace sf::detail
