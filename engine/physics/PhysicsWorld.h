// PhysicsWorld: the scene's bodies and colliders mirrored in a Bullet world, stepped at the fixed
// physics step, with the world's settings (gravity, which layers collide) and its queries.
//
// Each step, in order: transforms that game code moved go in (teleports), the simulation steps,
// bodies' results come out to their transforms, and the contacts and trigger overlaps that began
// are collected. DispatchEvents then calls TriggerEntered / ContactBegan; no game code ever runs
// inside Bullet. A pair's event fires once until the pair separates. It goes to the live
// components of each side's collider object, and of its body's object when that is another one;
// the older collider's side hears first. A pair whose collider is by then disabled, hidden or
// destroyed (even by an earlier handler of the same dispatch) is skipped.
//
// Queries see every transform as it is at the call (moves since the last step are pushed in
// first) and never return disabled colliders or colliders of hidden objects.
// Main thread only; the queries must not be called from other threads.
#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayHit.h"

namespace sf {

class Runtime;
class Collider;
namespace detail {
class WorldImpl;
}

class PhysicsWorld {
 public:
  /// An empty world with default gravity, every layer colliding with every other.
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: moved colliders' transforms go in, bodies' results come out, and the
  /// contacts and trigger overlaps that began are collected.
  void Step(float dt);
  /// Calls TriggerEntered / ContactBegan for what the last step collected.
  void DispatchEvents();

  // --- settings ---
  /// Gravity in m/s² ((0, -9.81, 0) by default).
  Vec3 gravity() const;
  void SetGravity(const Vec3& gravity);
  /// Whether colliders on layers `a` and `b` touch and trigger each other (all do by default).
  /// Layers outside 0..31 are an error line and nothing else.
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const;

  // --- queries ---
  /// Colliders on `layerMask` layers that overlap the ball.
  std::vector<Collider*> QuerySphere(const Vec3& center, float radius, std::uint32_t layerMask = kAllLayers,
                                     QueryTriggers triggers = QueryTriggers::Include);
  /// The same into `out` (cleared first), without allocating once `out` is big enough.
  void QuerySphere(const Vec3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask = kAllLayers,
                   QueryTriggers triggers = QueryTriggers::Include);
  /// Colliders on `layerMask` layers that overlap the box of `halfExtents` turned by `rotation`.
  std::vector<Collider*> QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                  std::uint32_t layerMask = kAllLayers,
                                  QueryTriggers triggers = QueryTriggers::Include);
  /// The same into `out` (cleared first).
  void QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::vector<Collider*>& out,
                std::uint32_t layerMask = kAllLayers, QueryTriggers triggers = QueryTriggers::Include);
  /// The nearest collider on `layerMask` layers the ray enters within `maxDistance`. A collider the
  /// ray starts inside is not hit. False (and `out` cleared) when nothing is hit.
  bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask, RayHit& out,
               QueryTriggers triggers = QueryTriggers::Include);
  /// The same with every layer.
  bool CastRay(const Vec3& origin, const Vec3& direction, RayHit& out,
               float maxDistance = std::numeric_limits<float>::infinity());

  /// Overlap queries that ask for a few layers take their candidates from an index by layer, in
  /// the order a walk of Bullet's broadphase would meet them. With checks on (the default in debug
  /// builds), each such query is also answered by the walk, and a difference in the answer or its
  /// order is an error line.
  void SetQueryChecks(bool check);

  /// Pushes transforms moved since the last step into the world now. Queries do it themselves;
  /// this is for code that reads the world some other way.
  void SyncTransforms();

  /// The Bullet side; for the physics components, and for the benchmark that times the queries
  /// beside the Bullet calls they wrap.
  detail::WorldImpl& impl() { return *impl_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<detail::WorldImpl> impl_;
};

}  // namespace sf
