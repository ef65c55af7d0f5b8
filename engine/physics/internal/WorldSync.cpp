// Transforms into the world before a step (and before a query), and bodies' results out of it.
#include <cmath>
#include <cstring>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace sf::detail {

namespace {

bool SamePlacement(const Vec3& p0, const Quat& q0, const Vec3& p1, const Quat& q1) {
  // Loose enough for the float noise of a placement read back through the parents' matrices.
  const Vec3 d = p1 - p0;
  return glm::dot(d, d) < 1e-8f && std::abs(glm::dot(q0, q1)) > 1 - 1e-7f;
}

}  // namespace

// Every record is compared with its transform, bodies first (colliders of a body are measured
// from where the body is now), each list in its order. Only those whose transform chain changed
// since the last look (or whose object's layer did) can differ, so when the changes since then
// are all remembered, just those are looked at, in the same order.
void WorldImpl::SyncIn() {
  const unsigned long long now = Transform::changeStamp();
  if (!(syncedStamp_ <= now) || !CollectChanged(syncedStamp_, now)) {
    SyncEverything();
    return;
  }
  const std::uint64_t layers = SceneObject::layerStamp();
  if (layers != layersCheckedStamp_) {
    layersCheckedStamp_ = layers;
    for (auto& owned : colliders_) {
      ColliderRecord& r = *owned;
      if (r.sceneObject->layer() != r.layer && r.visited != visitPass_) {
        r.visited = visitPass_;
        changedColliders_.push_back(&r);
      }
    }
  }
  const auto byPlace = [](const auto* a, const auto* b) { return a->index < b->index; };
  std::sort(changedBodies_.begin(), changedBodies_.end(), byPlace);
  std::sort(changedColliders_.begin(), changedColliders_.end(), byPlace);
  for (BodyRecord* b : changedBodies_) SyncBody(*b);
  rejoin_.clear();
  for (ColliderRecord* r : changedColliders_) SyncCollider(*r);
  // Rejoining reorders the list, so it waits until the walk is over.
  for (Collider* c : rejoin_) RejoinCollider(*c);
}

void WorldImpl::SyncEverything() {
  layersCheckedStamp_ = SceneObject::layerStamp();
  for (auto& owned : bodies_) SyncBody(*owned);
  rejoin_.clear();
  for (auto& owned : colliders_) SyncCollider(*owned);
  for (Collider* c : rejoin_) RejoinCollider(*c);
}

bool WorldImpl::CollectChanged(unsigned long long from, unsigned long long to) {
  changedBodies_.clear();
  changedColliders_.clear();
  ++visitPass_;
  const Transform* last = nullptr;
  for (unsigned long long stamp = from; stamp < to; ++stamp) {
    const Transform* t = Transform::ChangedAt(stamp);
    if (!t) return false;
    if (t == last) continue;  // a SetPosition and a SetRotation of one transform, say
    last = t;
    const std::vector<Watcher>* watchers = index_.Find(t);
    if (!watchers) continue;
    for (const Watcher& w : *watchers) {
      PairEntry* entry = w.body ? static_cast<PairEntry*>(w.body) : w.collider;
      if (entry->visited == visitPass_) continue;
      entry->visited = visitPass_;
      if (w.body) {
        changedBodies_.push_back(w.body);
      } else {
        changedColliders_.push_back(w.collider);
      }
    }
  }
  return true;
}

void WorldImpl::SyncChanged(unsigned long long from, unsigned long long to) {
  CollectChanged(from, to);
  for (BodyRecord* b : changedBodies_) SyncBody(*b);
  rejoin_.clear();
  for (ColliderRecord* r : changedColliders_) SyncCollider(*r);
  for (Collider* c : rejoin_) RejoinCollider(*c);
}

namespace {

bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void WorldImpl::SyncBody(BodyRecord& b) {
  const Transform& t = b.component->transform();
  // Every solid of the body hangs on the same changed transform, so the pass re-reads it next.
  if (b.watch.Update(t) == TransformWatch::Change::None) return;
  const Vec3 position = t.position();
  const Quat rotation = t.rotation();
  // Set again to where the body already is (a soldier put back at height 0 where it stood, turned
  // to the way it faced): Bullet is told what a teleport tells it, the rest stays as it is.
  if (SameBits(position, b.position) && SameBits(rotation, b.rotation)) {
    KeepBody(b);
    return;
  }
  TeleportBody(b, position, rotation, false);
}

void WorldImpl::SyncCollider(ColliderRecord& r) {
  const Transform& t = r.collider->transform();
  bool ancestorsMoved = false;
  const auto change = r.watch.Update(t, ancestorsMoved);
  // A new layer needs a new look by the pair filter; a new parent may mean a new body.
  if (r.sceneObject->layer() != r.layer ||
      (change == TransformWatch::Change::Reparented && BodyFor(*r.collider) != r.body)) {
    rejoin_.push_back(r.collider);
    return;
  }
  if (change == TransformWatch::Change::None) return;
  // A body's solid set again to the local placement it was worked out from (a soldier turned to
  // where it already faced, say): the same inputs give the same geometry and placement in the body
  // bit for bit, so they are kept. Colliders with their own Bullet object are placed anyway: a
  // placement keeps a still solid awake.
  if (change == TransformWatch::Change::Moved && !ancestorsMoved && !r.object && r.placedFromTransform &&
      SameBits(t.localPosition(), r.placedLocalPosition) && SameBits(t.localRotation(), r.placedLocalRotation) &&
      SameBits(t.localScale(), r.placedLocalScale)) {
    return;
  }
  UpdateCollider(r, /*reshape=*/false);
}

void WorldImpl::PrepareBodiesForStep(float dt) {
  for (auto& owned : bodies_) {
    BodyRecord& b = *owned;
    btRigidBody& rb = *b.rb;
    const RigidBody& c = *b.component;
    if (b.hasMovePosition || b.hasMoveRotation) {
      const Vec3 p = b.hasMovePosition ? b.movePosition : b.position;
      const Quat q = b.hasMoveRotation ? b.moveRotation : b.rotation;
      b.hasMovePosition = b.hasMoveRotation = false;
      b.writeBack = true;
      if (c.kinematic()) {
        // Bullet reads the target from the motion state and sweeps the body there this step,
        // giving it the velocity that pushes dynamic bodies aside.
        b.motion.pose = ToBt(p, q);
      } else {
        TeleportBody(b, p, q);
      }
    }
    if (!b.dynamic) {
      b.preStepVelocity = Vec3(0);
      continue;
    }
    if (c.drag() > 0) rb.setLinearVelocity(rb.getLinearVelocity() * (1 / (1 + c.drag() * dt)));
    if (c.angularDrag() > 0) rb.setAngularVelocity(rb.getAngularVelocity() * (1 / (1 + c.angularDrag() * dt)));
    b.preStepVelocity = ToVec3(rb.getLinearVelocity());
  }
}

void WorldImpl::SyncOut() {
  for (auto& owned : bodies_) {
    BodyRecord& b = *owned;
    btRigidBody& rb = *b.rb;
    const btTransform& x = rb.getWorldTransform();
    Vec3 position = ToVec3(x.getOrigin());
    Quat rotation = glm::normalize(ToQuat(x.getRotation()));
    const Freeze freeze = b.component->freeze();
    if (b.dynamic && freeze != Freeze::None) {
      // The factors already hold frozen axes still; this removes the solver's last rounding.
      static constexpr Freeze kAxes[3] = {Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ};
      bool pinned = false;
      btVector3 velocity = rb.getLinearVelocity();
      for (int i = 0; i < 3; ++i) {
        if (Has(freeze, kAxes[i]) && position[i] != b.position[i]) {
          position[i] = b.position[i];
          velocity[i] = 0;
          pinned = true;
        }
      }
      if (Has(freeze, Freeze::Rotation) && rotation != b.rotation) {
        rotation = b.rotation;
        rb.setAngularVelocity(btVector3(0, 0, 0));
        pinned = true;
      }
      if (pinned) {
        const btTransform fixed = ToBt(position, rotation);
        rb.setWorldTransform(fixed);
        rb.setInterpolationWorldTransform(fixed);
        rb.setLinearVelocity(velocity);
      }
    }
    if (!b.writeBack && position == b.position && rotation == b.rotation) continue;  // asleep, or held still
    b.writeBack = false;
    b.position = position;
    b.rotation = rotation;
    Transform& t = b.component->transform();
    t.SetPosition(position);
    t.SetRotation(rotation);
    b.watch.Snapshot(t);
    for (ColliderRecord* m : b.solids) {
      m->geometry = PlaceShape(m->scaled, position + rotation * m->relPosition, rotation * m->relRotation);
      m->placedFromTransform = false;
      m->watch.Snapshot(m->collider->transform());
    }
    for (ColliderRecord* m : b.triggers) FollowBody(*m, position, rotation, /*snapshot=*/true);
  }
}

void WorldImpl::RestStillSolids() {
  for (auto& owned : colliders_) {
    ColliderRecord& r = *owned;
    if (!r.object || r.trigger) continue;
    // Asleep, a still collider neither wakes resting bodies nor costs the broadphase anything.
    if (r.awake && !r.movedThisStep) {
      r.object->forceActivationState(ISLAND_SLEEPING);
      r.awake = false;
    }
    r.movedThisStep = false;
  }
}

void WorldImpl::TeleportBody(BodyRecord& b, const Vec3& position, const Quat& rotation, bool placeSolids) {
  // World and interpolation transforms both: Bullet derives a kinematic body's velocity from
  // their difference, and a teleport must not imply one. The velocity the body had stays.
  const btTransform pose = ToBt(position, rotation);
  b.motion.pose = pose;
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  b.rb->updateInertiaTensor();
  b.position = position;
  b.rotation = rotation;
  if (b.bullet) UpdateBox(b);
  if (b.dynamic) b.rb->activate(true);
  if (placeSolids) {
    for (ColliderRecord* m : b.solids) {
      m->geometry = PlaceShape(m->scaled, position + rotation * m->relPosition, rotation * m->relRotation);
      m->placedFromTransform = false;
    }
  }
  // Not snapshotted: a trigger moved on its own since the last look is still seen as moved.
  for (ColliderRecord* m : b.triggers) FollowBody(*m, position, rotation, /*snapshot=*/false);
}

void WorldImpl::KeepBody(BodyRecord& b) {
  // TeleportBody to the pose it has: what Bullet is told about the body's pose and activity is the
  // same, bit for bit, but the solids' volumes and the query index are left as they are.
  const btTransform pose = ToBt(b.position, b.rotation);
  b.motion.pose = pose;
  b.rb->setWorldTransform(pose);
  b.rb->setInterpolationWorldTransform(pose);
  b.rb->updateInertiaTensor();
  // Bullet's broadphase is still told the box: it moves the proxy to its current stage, which
  // decides when the proxy goes over to the tree of still ones, and so the order pairs are found
  // and solved in. The query index's copy of the box is the same and stays.
  if (b.bullet) world_->updateSingleAabb(b.bullet);
  if (b.dynamic) b.rb->activate(true);
  for (ColliderRecord* m : b.triggers) FollowBody(*m, b.position, b.rotation, /*snapshot=*/false);
}

void WorldImpl::UpdateCollider(ColliderRecord& r, bool reshape) {
  const Transform& t = r.collider->transform();
  const ColliderShape local = r.collider->LocalShape();
  const Vec3 scale = t.worldScale();
  std::unique_ptr<btCollisionShape> old;  // freed only once nothing points at it
  if (reshape || scale != r.scale) {
    r.scale = scale;
    r.scaled = ScaleShape(local, scale);
    old = std::move(r.shape);
    r.shape = MakeBulletShape(r.scaled);
    reshape = true;
  }
  const Vec3 center = t.ToWorldPoint(local.center);
  const Quat rotation = t.rotation();
  r.geometry = PlaceShape(r.scaled, center, rotation);
  bool moved = false;
  if (r.body) {
    const Vec3 oldPosition = r.relPosition;
    const Quat oldRotation = r.relRotation;
    ComputeRelative(r, *r.body, center);
    moved = !SamePlacement(oldPosition, oldRotation, r.relPosition, r.relRotation);
  }
  if (r.object) {
    if (reshape) r.object->setCollisionShape(r.shape.get());
    PlaceOwnObject(r, center, rotation);
  }
  if (r.body && !r.trigger && (reshape || moved)) ReshapeBody(*r.body);
  r.placedFromTransform = true;
  r.placedLocalPosition = t.localPosition();
  r.placedLocalRotation = t.localRotation();
  r.placedLocalScale = t.localScale();
}

void WorldImpl::PlaceOwnObject(ColliderRecord& r, const Vec3& center, const Quat& rotation) {
  const btTransform pose = ToBt(center, rotation);
  r.object->setWorldTransform(pose);
  r.object->setInterpolationWorldTransform(pose);
  UpdateBox(r);
  if (!r.trigger) {
    r.movedThisStep = true;
    if (!r.awake) {
      r.object->forceActivationState(ACTIVE_TAG);
      r.awake = true;
    }
  }
}

void WorldImpl::FollowBody(ColliderRecord& m, const Vec3& position, const Quat& rotation, bool snapshot) {
  const Vec3 center = position + rotation * m.relPosition;
  const Quat turned = rotation * m.relRotation;
  m.geometry = PlaceShape(m.scaled, center, turned);
  m.placedFromTransform = false;
  PlaceOwnObject(m, center, turned);
  if (snapshot) m.watch.Snapshot(m.collider->transform());
}

}  // namespace sf::detail
