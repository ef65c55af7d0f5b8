/*
 * Forwards the public physics interface to WorldImpl, which this class owns and which does the
 * simulation and the queries. Step and DispatchEvents are separate calls, so event handlers run
 * after the step has finished. The query overloads differ only in who owns the result vector and
 * in which arguments are filled in.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/internal/WorldImpl.h"

namespace sf {

// impl_ is built in the initialiser list, so WorldImpl's constructor runs before the component
// types are registered.
PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime), impl_(std::make_unique<detail::WorldImpl>(runtime)) {
  (void)runtime_;
  // Prefabs name the physics components; they must be known before the first asset loads.
  RegisterPhysicsComponents();
}

// Defined here because unique_ptr needs the complete WorldImpl to delete it, and the header only
// declares that class.
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { impl_->Step(dt); }
void PhysicsWorld::DispatchEvents() { impl_->DispatchEvents(); }

Vec3 PhysicsWorld::gravity() const { return impl_->gravity(); }
void PhysicsWorld::SetGravity(const Vec3& gravity) { impl_->SetGravity(gravity); }
void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) { impl_->SetLayersCollide(a, b, collide); }
bool PhysicsWorld::LayersCollide(int a, int b) const {
  // Layers outside 0..31 are answered here as not colliding and never reach WorldImpl;
  // SetLayersCollide passes its numbers on unchecked.
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return impl_->LayersCollide(a, b);
}

// Builds a new vector on each call; code that queries often can reuse one through the overload
// with `out`.
std::vector<Collider*> PhysicsWorld::QuerySphere(const Vec3& center, float radius, std::uint32_t layerMask,
                                                 QueryTriggers triggers) {
  std::vector<Collider*> out;
  impl_->QuerySphere(center, radius, layerMask, triggers, out);
  return out;
}

void PhysicsWorld::QuerySphere(const Vec3& center, float radius, std::vector<Collider*>& out, std::uint32_t layerMask,
                               QueryTriggers triggers) {
  impl_->QuerySphere(center, radius, layerMask, triggers, out);
}

std::vector<Collider*> PhysicsWorld::QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                                              std::uint32_t layerMask, QueryTriggers triggers) {
  std::vector<Collider*> out;
  impl_->QueryBox(center, halfExtents, rotation, layerMask, triggers, out);
  return out;
}

void PhysicsWorld::QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation,
                            std::vector<Collider*>& out, std::uint32_t layerMask, QueryTriggers triggers) {
  impl_->QueryBox(center, halfExtents, rotation, layerMask, triggers, out);
}

bool PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t layerMask,
                           RayHit& out, QueryTriggers triggers) {
  return impl_->CastRay(origin, direction, maxDistance, layerMask, triggers, out);
}

// Here `out` comes before the distance, and trigger colliders can be hit as well as solid ones.
bool PhysicsWorld::CastRay(const Vec3& origin, const Vec3& direction, RayHit& out, float maxDistance) {
  return impl_->CastRay(origin, direction, maxDistance, kAllLayers, QueryTriggers::Include, out);
}

void PhysicsWorld::SetQueryChecks(bool check) { impl_->SetQueryChecks(check); }

void PhysicsWorld::SyncTransforms() { impl_->SyncTransforms(); }

}  // namespace sf
