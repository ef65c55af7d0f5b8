// Overlap and ray queries: Bullet's broadphase picks candidates by box, then an exact test on
// each candidate's volume decides (several times cheaper than Bullet's contactTest, and exact).
// An overlap query that asks for a few of the world's objects (a soldier looking for enemies among
// its squad) takes its candidates from the query index instead, in the same order, so it never
// walks past the objects of other layers.
#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"

namespace sf::detail {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

const PairEntry* EntryOf(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  return static_cast<const PairEntry*>(object->getUserPointer());
}

// Walks the colliders behind a Bullet object: the collider itself, or a body's solids.
template <class F>
void ForEachCollider(const PairEntry* entry, F&& visit) {
  if (!entry) return;
  if (entry->single) {
    visit(*entry->single);
    return;
  }
  if (entry->kind == EntryKind::Body) {
    for (const ColliderRecord* r : static_cast<const BodyRecord*>(entry)->solids) visit(*r);
  }
}

// The filters every query shares; the layer is read from the object now, not when last synced.
// A record exists only while its collider is enabled; the object may just be hiding (a hook of
// another component of a hidden object may query before this collider has left).
bool Eligible(const ColliderRecord& r, std::uint32_t mask, QueryTriggers triggers) {
  if (r.trigger && triggers == QueryTriggers::Ignore) return false;
  return MaskHas(mask, r.sceneObject->layer()) && r.sceneObject->shown();
}

// The colliders behind one candidate whose own box meets the query's go to the exact test.
template <class Test>
void Consider(const PairEntry* entry, const Vec3& min, const Vec3& max, const Test& test) {
  ForEachCollider(entry, [&](const ColliderRecord& r) {
    if (BoxesOverlap(r.geometry.min, r.geometry.max, min, max)) test(r);
  });
}

template <class Test>
struct AabbCandidates : btBroadphaseAabbCallback {
  AabbCandidates(const Test& visit, const Vec3& low, const Vec3& high, std::uint32_t layers)
      : test(visit), min(low), max(high), mask(layers) {}
  bool process(const btBroadphaseProxy* proxy) override {
    // The handle holds its colliders' layers: none asked for, none of them would pass.
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
    Consider(EntryOf(proxy), min, max, test);
    return true;
  }
  const Test& test;
  Vec3 min, max;
  std::uint32_t mask;
};

}  // namespace

template <class Test>
void WorldImpl::Overlap(const Vec3& min, const Vec3& max, std::uint32_t mask, std::vector<Collider*>& out,
                        const Test& test) {
  JoinHeld();
  RefreshQueryLayers();
  const btVector3 low = ToBt(min), high = ToBt(max);
  // The index pays when the asked layers hold a small part of the world; a query for most of it
  // is as well served by the broadphase's own walk.
  const bool fewAsked = queries_.CountIn(mask) * 2 < queries_.size();
  bool indexed = fewAsked && queries_.Collect(btDbvtVolume::FromMM(low, high), mask, candidates_);
  if (indexed) {
    for (const PairEntry* entry : candidates_) Consider(entry, min, max, test);
  } else {
    AabbCandidates<Test> candidates(test, min, max, mask);
    broadphase_->aabbTest(low, high, candidates);
  }
  if (indexed && checkQueries_) {
    // The same query by a walk of the broadphase: the same answer in the same order, or a bug.
    const std::vector<Collider*> fromIndex = out;
    out.clear();
    AabbCandidates<Test> candidates(test, min, max, kAllLayers);
    broadphase_->aabbTest(low, high, candidates);
    if (out != fromIndex) Log::Error("physics: the query index answered differently from the broadphase");
  }
}

void WorldImpl::QuerySphere(const Vec3& center, float radius, std::uint32_t mask, QueryTriggers triggers,
                            std::vector<Collider*>& out) {
  out.clear();
  if (!Finite(center) || !(radius >= 0) || !std::isfinite(radius)) {
    Log::Warning("QuerySphere with a broken centre or radius finds nothing");
    return;
  }
  SyncIfMoved();
  const Vec3 min = center - Vec3(radius), max = center + Vec3(radius);
  auto test = [&](const ColliderRecord& r) {
    if (Eligible(r, mask, triggers) && SphereOverlaps(r.geometry, center, radius)) out.push_back(r.collider);
  };
  Overlap(min, max, mask, out, test);
}

void WorldImpl::QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::uint32_t mask,
                         QueryTriggers triggers, std::vector<Collider*>& out) {
  out.clear();
  const Vec4 q{rotation.x, rotation.y, rotation.z, rotation.w};
  if (!Finite(center) || !Finite(halfExtents) || !std::isfinite(glm::dot(q, q)) || glm::dot(q, q) < 1e-12f) {
    Log::Warning("QueryBox with a broken centre, size or rotation finds nothing");
    return;
  }
  SyncIfMoved();
  const OrientedBox box = MakeOrientedBox(center, halfExtents, rotation);
  const Vec3 extent =
      glm::abs(box.axes[0]) * box.half.x + glm::abs(box.axes[1]) * box.half.y + glm::abs(box.axes[2]) * box.half.z;
  const Vec3 min = center - extent, max = center + extent;
  auto test = [&](const ColliderRecord& r) {
    if (Eligible(r, mask, triggers) && BoxOverlaps(r.geometry, box)) out.push_back(r.collider);
  };
  Overlap(min, max, mask, out, test);
}

namespace {

struct RayCandidates : btBroadphaseRayCallback {
  RayCandidates(const Vec3& from, const Vec3& dir, float reach, std::uint32_t layerMask, QueryTriggers which)
      : origin(from), direction(dir), best(reach), mask(layerMask), triggers(which) {
    for (int i = 0; i < 3; ++i) {
      m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
      m_signs[i] = m_rayDirectionInverse[i] < 0;
    }
    m_lambda_max = reach;
  }
  bool process(const btBroadphaseProxy* proxy) override {
    ForEachCollider(EntryOf(proxy), [&](const ColliderRecord& r) {
      float distance = 0;
      Vec3 normal{0};
      if (!Eligible(r, mask, triggers) || !RayHits(r.geometry, origin, direction, best, distance, normal)) return;
      if (hit && distance == best && r.serial > hit->serial) return;  // ties go to the older collider
      best = distance;
      hitNormal = normal;
      hit = &r;
    });
    return true;
  }
  Vec3 origin, direction;
  float best;
  std::uint32_t mask;
  QueryTriggers triggers;
  const ColliderRecord* hit = nullptr;
  Vec3 hitNormal{0};
};

}  // namespace

bool WorldImpl::CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask,
                        QueryTriggers triggers, RayHit& out) {
  out = {};
  const float length = glm::length(direction);
  if (!Finite(origin) || !(length > 1e-12f) || !std::isfinite(length) || std::isnan(maxDistance)) {
    Log::Warning("Raycast with a broken origin or direction hits nothing");
    return false;
  }
  if (maxDistance <= 0) return false;
  SyncIfMoved();
  JoinHeld();
  const Vec3 dir = direction / length;
  // The broadphase needs an end point; a ray of "infinite" length stops a million metres out.
  const float reach = std::min(maxDistance, 1e6f);
  RayCandidates candidates(origin, dir, reach, mask, triggers);
  // The broadphase keeps boxes that end exactly at the ray's end out; it looks a little further,
  // and the exact tests hold the real limit.
  const float slack = 1e-3f + reach * 1e-5f;
  candidates.m_lambda_max = reach + slack;
  broadphase_->rayTest(ToBt(origin), ToBt(origin + dir * (reach + slack)), candidates);
  if (!candidates.hit) return false;
  out.collider = candidates.hit->collider;
  out.distance = candidates.best;
  out.point = origin + dir * candidates.best;
  out.normal = candidates.hitNormal;
  return true;
}

}  // namespace sf::detail
