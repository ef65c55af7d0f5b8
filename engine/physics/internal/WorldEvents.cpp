// Which pairs touch after a step, which of them began, and the calls that tell the game.
#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace sf::detail {

namespace {

const PairEntry* EntryOf(const btCollisionObject* object) {
  return object ? static_cast<const PairEntry*>(object->getUserPointer()) : nullptr;
}

// The collider a manifold point belongs to: the object's own, or a body's child by index.
ColliderRecord* ColliderAt(const PairEntry* entry, const btCollisionObject* object, int childIndex) {
  if (!entry) return nullptr;
  if (entry->kind == EntryKind::Collider) return const_cast<ColliderRecord*>(static_cast<const ColliderRecord*>(entry));
  const auto* body = static_cast<const BodyRecord*>(entry);
  if (body->solids.empty()) return nullptr;
  if (object->getCollisionShape()->isCompound()) {
    if (childIndex < 0 || childIndex >= static_cast<int>(body->solids.size())) return nullptr;
    return body->solids[static_cast<std::size_t>(childIndex)];
  }
  return body->solids.front();
}

// Whether a collider can still take part: in the world, enabled, its object active and not
// about to be destroyed. (Live() is not used: its null check of the object confuses the
// optimiser's null-dereference warning about the object() calls next to it.)
bool Usable(const Collider* c) {
  if (!c || !c->inWorld() || !c->enabled()) return false;
  const SceneObject& o = c->object();
  return o.shown() && !o.destroyPending();
}

bool StillLive(const Ref<Collider>& a, const Ref<Collider>& b) { return Usable(a.Get()) && Usable(b.Get()); }

// Calls `call` on every live component of self's object, then of its body's object when that is
// another one. Every call is re-checked: a handler may hide, disable or destroy either side.
template <class F>
void Deliver(const Ref<Collider>& self, const Ref<Collider>& other, F&& call) {
  const Collider* me = self.Get();
  if (!me || !StillLive(self, other)) return;
  std::vector<Ref<Component>> recipients;
  const SceneObject& own = me->object();
  for (auto& c : own.components()) recipients.emplace_back(c.get());
  if (const RigidBody* body = me->attachedBody(); body && &body->object() != &own) {
    for (auto& c : body->object().components()) recipients.emplace_back(c.get());
  }
  for (auto& ref : recipients) {
    if (!StillLive(self, other)) return;
    Component* c = ref.Get();
    Collider* selfNow = self.Get();
    Collider* otherNow = other.Get();
    if (c && selfNow && otherNow && c->enabled() && c->object().shown()) call(*c, *selfNow, *otherNow);
  }
}

}  // namespace

Vec3 WorldImpl::VelocityOf(const ColliderRecord& r) const {
  if (!r.body) return Vec3(0);
  return r.body->dynamic ? r.body->preStepVelocity : ToVec3(r.body->rb->getLinearVelocity());
}

void WorldImpl::CollectPairs() {
  // Bullet keeps a manifold per near pair (per child pair for compounds). A pair begins when a
  // point reaches zero distance (or the solver pushed on it) and lasts while any point is left,
  // so a resting contact that hovers around zero does not begin again and again.
  samples_.clear();
  const int manifolds = dispatcher_->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
    const int points = m->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* o0 = m->getBody0();
    const btCollisionObject* o1 = m->getBody1();
    const PairEntry* e0 = EntryOf(o0);
    const PairEntry* e1 = EntryOf(o1);
    for (int j = 0; j < points; ++j) {
      const btManifoldPoint& p = m->getContactPoint(j);
      ColliderRecord* a = ColliderAt(e0, o0, p.m_index0);
      ColliderRecord* b = ColliderAt(e1, o1, p.m_index1);
      if (!a || !b || a == b) continue;
      // Bullet's normal points from the surface of object 1 toward object 0. Pairs are kept
      // older collider first, so the older side always hears first.
      Vec3 normalOnA = ToVec3(p.m_normalWorldOnB);
      if (a->serial > b->serial) {
        std::swap(a, b);
        normalOnA = -normalOnA;
      }
      const std::uint64_t key = PairKey(a->serial, b->serial);
      const float distance = p.getDistance();
      const bool fresh = samples_.empty() || samples_.back().key != key;
      if (fresh) samples_.push_back({key, a, b, false, distance, {}, {}});
      PairSample& s = samples_.back();
      // Bullet stops a fast body at the surface before it sinks in (the point then has a small
      // positive distance but took an impulse): that is a contact too, and its first step is
      // the one whose velocities tell how hard the hit was.
      const bool pushed = !a->trigger && !b->trigger && p.getAppliedImpulse() > 0;
      s.touching = s.touching || distance <= 0 || pushed;
      if (fresh || distance < s.distance) {
        s.distance = distance;
        s.point = (ToVec3(p.getPositionWorldOnA()) + ToVec3(p.getPositionWorldOnB())) * 0.5f;
        s.normalOnA = normalOnA;
      }
    }
  }
  std::stable_sort(samples_.begin(), samples_.end(),
                   [](const PairSample& x, const PairSample& y) { return x.key < y.key; });
  nextTouching_.clear();
  for (std::size_t i = 0; i < samples_.size();) {
    // Merge the manifolds of one pair (a compound pair may have several).
    PairSample s = samples_[i];
    for (++i; i < samples_.size() && samples_[i].key == s.key; ++i) {
      s.touching = s.touching || samples_[i].touching;
    }
    const bool held = std::binary_search(touching_.begin(), touching_.end(), s.key);
    if (!held && !s.touching) continue;
    nextTouching_.push_back(s.key);
    if (held) continue;
    // Layers may have changed since the pair formed; the matrix decides now.
    if (!layers_.Collide(s.a->collider->object().layer(), s.b->collider->object().layer())) continue;
    PendingEvent e;
    e.trigger = s.a->trigger || s.b->trigger;
    e.a = s.a->collider;
    e.b = s.b->collider;
    e.point = s.point;
    e.normalOnA = s.normalOnA;
    e.relativeVelocityOfA = VelocityOf(*s.a) - VelocityOf(*s.b);
    pending_.push_back(std::move(e));
  }
  touching_.swap(nextTouching_);
}

void WorldImpl::DispatchEvents() {
  // Game code runs here, long after Bullet has returned; it may change the world freely, which is
  // why each event is checked again right before each call.
  dispatching_.clear();
  dispatching_.swap(pending_);
  for (const PendingEvent& e : dispatching_) {
    if (!StillLive(e.a, e.b)) continue;
    if (e.trigger) {
      Deliver(e.a, e.b, [](Component& c, Collider&, Collider& other) { c.TriggerEntered(other); });
      Deliver(e.b, e.a, [](Component& c, Collider&, Collider& other) { c.TriggerEntered(other); });
    } else {
      Deliver(e.a, e.b, [&e](Component& c, Collider& self, Collider& other) {
        c.ContactBegan(Contact{&other, &self, e.point, e.normalOnA, e.relativeVelocityOfA});
      });
      Deliver(e.b, e.a, [&e](Component& c, Collider& self, Collider& other) {
        c.ContactBegan(Contact{&other, &self, e.point, -e.normalOnA, -e.relativeVelocityOfA});
      });
    }
  }
  dispatching_.clear();
}

}  // namespace sf::detail
