#include "engine/physics/internal/WorldImpl.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/scene/Transform.h"

namespace sf::detail {

WorldImpl::WorldImpl(Runtime& runtime) : runtime_(runtime) {
  (void)runtime_;
  config_ = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  world_ =
      std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(), config_.get());
  world_->setGravity(ToBt(gravity_));
  world_->getPairCache()->setOverlapFilterCallback(&filter_);
  // Bullet would recompute every object's box every step; ours are refreshed when they move, and
  // Bullet still does the awake ones (bodies, triggers) itself.
  world_->setForceUpdateAllAabbs(false);
}

WorldImpl::~WorldImpl() {
  // The scene normally goes first and takes everything out; whatever is left (a scene kept past
  // its runtime) is detached here so no component points into a freed record.
  for (auto& b : bodies_) {
    world_->removeRigidBody(b->rb.get());
    b->component->record_ = nullptr;
  }
  for (auto& c : colliders_) {
    if (c->object) world_->removeCollisionObject(c->object.get());
    c->collider->record_ = nullptr;
  }
  bodies_.clear();
  colliders_.clear();
}

void WorldImpl::Step(float dt) {
  if (!(dt > 0) || !std::isfinite(dt)) {
    Log::Warning("physics step of " + std::to_string(dt) + " s ignored");
    return;
  }
  // Events are per step: whatever the last step found and nobody dispatched is stale now.
  pending_.clear();
  // 1. Transforms that game code moved since the last look go in (teleports, carried colliders).
  SyncIn();
  JoinHeld();
  // 2. What only a step consumes: queued moves, drag, the velocities contacts will report.
  PrepareBodiesForStep(dt);
  // 3. Simulate. maxSubSteps 0: exactly one step of dt, no interpolation.
  world_->stepSimulation(dt, 0, dt);
  queries_.RefreshAll();  // the step updated boxes and moved resting objects to the other tree
  // 4. Colliders that stood still this step stop waking their neighbours.
  RestStillSolids();
  // 5. Bodies' results go out to their transforms.
  SyncOut();
  // 6. Pairs that began are queued for DispatchEvents.
  CollectPairs();
  syncedStamp_ = Transform::changeStamp();
  joinsSinceStep_ = 0;
}

void WorldImpl::SyncTransforms() {
  SyncIn();
  syncedStamp_ = Transform::changeStamp();
}

void WorldImpl::SyncIfMoved() {
  const unsigned long long now = Transform::changeStamp();
  if (now == syncedStamp_) return;
  // A few changes since the last look (a soldier turned, the road moved): re-read the records
  // that hang on the changed transforms, in the order of the changes. Many changes: re-read them
  // in the order of the lists, as a pass over everything does.
  if (syncedStamp_ < now && now - syncedStamp_ <= kFewChanges) {
    SyncChanged(syncedStamp_, now);
    syncedStamp_ = now;
    return;
  }
  SyncTransforms();
}

void WorldImpl::SetGravity(const Vec3& gravity) {
  if (!std::isfinite(gravity.x) || !std::isfinite(gravity.y) || !std::isfinite(gravity.z)) {
    Log::Warning("physics gravity must be finite; it stays as it was");
    return;
  }
  gravity_ = gravity;
  world_->setGravity(ToBt(gravity_));
  for (auto& b : bodies_) {
    ApplyGravity(*b);
    b->rb->activate(true);
  }
}

void WorldImpl::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) {
    Log::Error("SetLayersCollide(" + std::to_string(a) + ", " + std::to_string(b) + "): layers are 0 to 31");
    return;
  }
  if (layers_.Collide(a, b) == collide) return;
  layers_.Set(a, b, collide);
  // The broadphase asks the filter only when a pair first appears: every object goes out and in
  // again so standing pairs are judged by the new matrix too.
  for (auto& body : bodies_) {
    ReAdd(*body);
    body->rb->activate(true);  // a body resting on a pair that just went must fall
  }
  for (auto& record : colliders_) {
    if (record->object) ReAdd(*record);
  }
}

void WorldImpl::ReAdd(BodyRecord& body) {
  RemoveFromWorld(body);
  AddToWorld(body);
}

void WorldImpl::ReAdd(ColliderRecord& record) {
  RemoveFromWorld(record);
  AddToWorld(record);
}

}  // namespace sf::detail
