// Colliders and bodies joining and leaving the world: which body a collider belongs to, and the
// Bullet objects a collider of its own gets.
#include <algorithm>
#include <cstddef>
#include <limits>
#include <utility>

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/ShapeFactory.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace sf::detail {

namespace {

// Swap-removes the record at `index` (records keep their index up to date).
template <class R>
void RemoveAt(std::vector<std::unique_ptr<R>>& list, std::size_t index) {
  if (index + 1 != list.size()) {
    list[index] = std::move(list.back());
    list[index]->index = index;
  }
  list.pop_back();
}

}  // namespace

BodyRecord* WorldImpl::BodyFor(const Collider& collider) const {
  // A body out of the world (its component disabled) does not hold colliders; look further up.
  for (const Transform* t = &collider.transform(); t; t = t->parent()) {
    if (RigidBody* body = t->object().Get<RigidBody>(); body && body->record_) return body->record_;
  }
  return nullptr;
}

void WorldImpl::JoinCollider(Collider& collider) {
  if (collider.record_ || !collider.Live()) return;
  auto owned = std::make_unique<ColliderRecord>();
  ColliderRecord& r = *owned;
  r.kind = EntryKind::Collider;
  r.collider = &collider;
  r.sceneObject = &collider.object();
  r.single = &r;
  r.serial = ++nextSerial_;
  r.index = colliders_.size();
  r.trigger = collider.trigger();
  r.solid = !r.trigger;
  r.layer = collider.object().layer();
  r.layers = LayerBit(r.layer);
  const Transform& t = collider.transform();
  r.watch.Attach(index_, Watcher{&r, nullptr});
  r.watch.Snapshot(t);
  const ColliderShape local = collider.LocalShape();
  r.scale = t.worldScale();
  r.scaled = ScaleShape(local, r.scale);
  r.shape = MakeBulletShape(r.scaled);
  r.geometry = PlaceShape(r.scaled, t.ToWorldPoint(local.center), t.rotation());
  collider.record_ = &r;
  colliders_.push_back(std::move(owned));

  BodyRecord* body = BodyFor(collider);
  r.body = body;
  r.attached = body != nullptr;
  r.owner = body ? static_cast<const void*>(body) : static_cast<const void*>(&collider.object());
  if (body) ComputeRelative(r, *body);
  if (!body || r.trigger) CreateOwnObject(r);
  if (body) {
    if (r.trigger) {
      body->triggers.push_back(&r);
    } else {
      body->solids.push_back(&r);
      ReshapeBody(*body);
    }
  }
}

void WorldImpl::LeaveCollider(Collider& collider) {
  ColliderRecord* r = collider.record_;
  if (!r) return;
  collider.record_ = nullptr;
  if (r->object) RemoveFromWorld(*r);
  if (BodyRecord* body = r->body) {
    auto& list = r->trigger ? body->triggers : body->solids;
    list.erase(std::remove(list.begin(), list.end(), r), list.end());
    // The body must stop using this collider's shape before the record (and shape) goes.
    if (!r->trigger) ReshapeBody(*body);
  }
  RemoveAt(colliders_, r->index);
}

void WorldImpl::RejoinCollider(Collider& collider) {
  LeaveCollider(collider);
  JoinCollider(collider);
}

void WorldImpl::ColliderShapeChanged(Collider& collider) {
  if (!collider.record_) return;
  SyncIfMoved();  // bodies first, so the new placement is measured from where they are now
  if (collider.record_) UpdateCollider(*collider.record_, /*reshape=*/true);
}

void WorldImpl::CreateOwnObject(ColliderRecord& r) {
  r.object = std::make_unique<btCollisionObject>();
  btCollisionObject& o = *r.object;
  o.setCollisionShape(r.shape.get());
  o.setUserPointer(static_cast<PairEntry*>(&r));
  // Kinematic: moved by its transform, it wakes the bodies it touches while it moves.
  o.setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT |
                      (r.trigger ? btCollisionObject::CF_NO_CONTACT_RESPONSE : 0));
  const btTransform pose = ToBt(r.geometry.center, r.collider->transform().rotation());
  o.setWorldTransform(pose);
  o.setInterpolationWorldTransform(pose);
  if (r.trigger) {
    // Triggers stay awake so their overlaps with resting things are still looked at.
    o.forceActivationState(DISABLE_DEACTIVATION);
  } else {
    o.forceActivationState(ACTIVE_TAG);
    r.awake = true;
    r.movedThisStep = true;
  }
  AddToWorld(r);
}

void WorldImpl::ComputeRelative(ColliderRecord& r, const BodyRecord& body) const {
  ComputeRelative(r, body, r.collider->transform().ToWorldPoint(r.collider->center()));
}

void WorldImpl::ComputeRelative(ColliderRecord& r, const BodyRecord& body, const Vec3& worldCenter) const {
  const Transform& own = r.collider->transform();
  const Transform& frame = body.component->transform();
  if (&own == &frame) {
    // On the body's own object: exact, so a centred collider is used by the body as is.
    r.relPosition =
        r.collider->center() == Vec3(0) ? Vec3(0) : glm::inverse(frame.rotation()) * (worldCenter - frame.position());
    r.relRotation = Quat(1, 0, 0, 0);
    return;
  }
  const Quat inverse = glm::inverse(frame.rotation());
  r.relPosition = inverse * (worldCenter - frame.position());
  r.relRotation = glm::normalize(inverse * own.rotation());
}

void WorldImpl::JoinBody(RigidBody& body) {
  if (body.record_ || !body.Live()) return;
  auto owned = std::make_unique<BodyRecord>();
  BodyRecord& b = *owned;
  b.kind = EntryKind::Body;
  b.owner = &b;
  b.attached = true;
  b.component = &body;
  b.index = bodies_.size();
  const Transform& t = body.transform();
  b.position = t.position();
  b.rotation = t.rotation();
  b.watch.Attach(index_, Watcher{nullptr, &b});
  b.watch.Snapshot(t);
  b.motion.pose = ToBt(b.position, b.rotation);
  btRigidBody::btRigidBodyConstructionInfo info(body.mass_, &b.motion, &b.empty);
  b.rb = std::make_unique<btRigidBody>(info);
  b.rb->setUserPointer(static_cast<PairEntry*>(&b));
  // Gravity is per body (usesGravity); the world must not overwrite it when the body is added.
  b.rb->setFlags(b.rb->getFlags() | BT_DISABLE_WORLD_GRAVITY);
  b.rb->setDamping(0, 0);  // drag is ours, applied before each step
  b.rb->setSleepingThresholds(0.1f, 0.1f);
  b.shapeType = b.empty.getShapeType();
  body.record_ = &b;
  bodies_.push_back(std::move(owned));
  ApplyMass(b);
  AddToWorld(b);
  if (!body.kinematic_) {
    b.rb->setLinearVelocity(ToBt(body.velocity_));
    b.rb->setAngularVelocity(ToBt(body.angularVelocity_));
    ApplyFreeze(b);
  }
  // Colliders below that were on their own (or with a body further up) now belong to this one.
  for (Collider* c : body.object().GetAllBelow<Collider>()) {
    if (c->record_ && c->record_->body != BodyFor(*c)) RejoinCollider(*c);
  }
}

void WorldImpl::LeaveBody(RigidBody& body) {
  BodyRecord* b = body.record_;
  if (!b) return;
  if (!body.kinematic_) {
    body.velocity_ = ToVec3(b->rb->getLinearVelocity());
    body.angularVelocity_ = ToVec3(b->rb->getAngularVelocity());
  }
  body.record_ = nullptr;
  std::vector<Collider*> members;
  for (ColliderRecord* m : b->solids) members.push_back(m->collider);
  for (ColliderRecord* m : b->triggers) members.push_back(m->collider);
  for (Collider* c : members) c->record_->body = nullptr;
  b->solids.clear();
  b->triggers.clear();
  RemoveFromWorld(*b);
  RemoveAt(bodies_, b->index);
  // Its colliders go to the next body up, or stand alone (or out, when they are going too).
  for (Collider* c : members) RejoinCollider(*c);
}

btRigidBody* WorldImpl::BulletBodyOf(const RigidBody& body) const {
  return body.record_ ? body.record_->rb.get() : nullptr;
}

void WorldImpl::AddToWorld(BodyRecord& b) {
  world_->addRigidBody(b.rb.get(), btBroadphaseProxy::AllFilter, PairFilter::MaskOf(b));
  b.bullet = b.rb.get();
  queries_.Place(b, QueryLayersOf(b));
}

void WorldImpl::AddToWorld(ColliderRecord& r) {
  if (joinsSinceStep_ >= kEagerJoins) {
    r.heldSlot = static_cast<std::ptrdiff_t>(held_.size());
    held_.push_back(&r);
    ++heldCount_;
    return;
  }
  ++joinsSinceStep_;
  world_->addCollisionObject(r.object.get(), btBroadphaseProxy::AllFilter, PairFilter::MaskOf(r));
  r.bullet = r.object.get();
  queries_.Place(r, QueryLayersOf(r));
}

void WorldImpl::JoinHeld() {
  if (held_.empty()) return;
  std::vector<ColliderRecord*> batch;
  batch.reserve(heldCount_);
  for (ColliderRecord* r : held_) {
    if (r) batch.push_back(r);
  }
  held_.clear();
  heldCount_ = 0;
  if (batch.empty()) return;
  // Along the axis where the batch spreads most, the middle one first, then the middles of each
  // half, and so on: every join then meets a balanced tree, made so first.
  Vec3 low(std::numeric_limits<float>::max()), high(-std::numeric_limits<float>::max());
  for (const ColliderRecord* r : batch) {
    low = glm::min(low, r->geometry.center);
    high = glm::max(high, r->geometry.center);
  }
  const Vec3 spread = high - low;
  const int axis = spread.x >= spread.y && spread.x >= spread.z ? 0 : (spread.y >= spread.z ? 1 : 2);
  std::stable_sort(batch.begin(), batch.end(), [axis](const ColliderRecord* a, const ColliderRecord* b) {
    return a->geometry.center[axis] < b->geometry.center[axis];
  });
  std::vector<std::pair<std::size_t, std::size_t>> ranges{{0, batch.size()}};
  ranges.reserve(batch.size());
  broadphase_->optimize();
  for (std::size_t next = 0; next < ranges.size(); ++next) {
    const auto [from, to] = ranges[next];
    if (from >= to) continue;
    const std::size_t middle = from + (to - from) / 2;
    ColliderRecord& r = *batch[middle];
    r.heldSlot = -1;
    world_->addCollisionObject(r.object.get(), btBroadphaseProxy::AllFilter, PairFilter::MaskOf(r));
    r.bullet = r.object.get();
    queries_.Place(r, QueryLayersOf(r));
    ranges.emplace_back(from, middle);
    ranges.emplace_back(middle + 1, to);
  }
}

void WorldImpl::RemoveFromWorld(BodyRecord& b) {
  queries_.Remove(b);
  world_->removeRigidBody(b.rb.get());
  b.bullet = nullptr;
}

void WorldImpl::RemoveFromWorld(ColliderRecord& r) {
  if (r.heldSlot >= 0) {
    held_[static_cast<std::size_t>(r.heldSlot)] = nullptr;
    r.heldSlot = -1;
    if (--heldCount_ == 0) held_.clear();
    return;
  }
  queries_.Remove(r);
  world_->removeCollisionObject(r.object.get());
  r.bullet = nullptr;
}

void WorldImpl::UpdateBox(PairEntry& entry) {
  // A held collider's box is taken when it joins.
  if (!entry.bullet) return;
  world_->updateSingleAabb(entry.bullet);
  queries_.Refresh(entry);
}

std::uint32_t WorldImpl::QueryLayersOf(const BodyRecord& b) const {
  std::uint32_t layers = 0;
  for (const ColliderRecord* s : b.solids) layers |= LayerBit(s->sceneObject->layer());
  return layers;
}

std::uint32_t WorldImpl::QueryLayersOf(const ColliderRecord& r) const { return LayerBit(r.sceneObject->layer()); }

void WorldImpl::RefreshQueryLayers() {
  const std::uint64_t stamp = SceneObject::layerStamp();
  if (stamp == layerStamp_) return;
  layerStamp_ = stamp;
  for (auto& r : colliders_) {
    if (r->bullet) queries_.Place(*r, QueryLayersOf(*r));
  }
  for (auto& b : bodies_) {
    if (b->bullet) queries_.Place(*b, QueryLayersOf(*b));
  }
}

void WorldImpl::BodySettingsChanged(RigidBody& body) {
  BodyRecord* b = body.record_;
  if (!b) return;
  const bool dynamic = !body.kinematic_;
  const bool wasDynamic = b->dynamic;
  ApplyMass(*b);
  // Whether two solids pair depends on one being dynamic: the pair filter must look again.
  if (dynamic != wasDynamic) ReAdd(*b);
}

}  // namespace sf::detail
