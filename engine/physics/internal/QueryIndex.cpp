#include "engine/physics/internal/QueryIndex.h"

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

#include <algorithm>
#include <bit>

#include "engine/physics/internal/Records.h"

namespace sf::detail {

namespace {

const btDbvtProxy* ProxyOf(const PairEntry& entry) {
  return static_cast<const btDbvtProxy*>(entry.bullet->getBroadphaseHandle());
}

// The leaf's place in the walk of its tree: one bit per step down from the root, 0 for the second
// child (walked first) and 1 for the first, the root's step highest. Paths of two leaves part at
// their lowest common node, where the one walked first has the 0.
bool WalkOrder(const btDbvtNode* leaf, std::uint64_t& path) {
  std::uint64_t bits = 0;
  int depth = 0;
  for (const btDbvtNode* n = leaf; n->parent; n = n->parent) {
    if (depth == 64) return false;
    if (n->parent->childs[0] == n) bits |= std::uint64_t{1} << depth;
    ++depth;
  }
  path = depth == 0 ? 0 : bits << (64 - depth);
  return true;
}

}  // namespace

void QueryIndex::Copy(List& list, std::size_t slot) {
  const btDbvtVolume& box = ProxyOf(*list.entries[slot])->leaf->volume;
  list.minX[slot] = box.Mins().x();
  list.minY[slot] = box.Mins().y();
  list.minZ[slot] = box.Mins().z();
  list.maxX[slot] = box.Maxs().x();
  list.maxY[slot] = box.Maxs().y();
  list.maxZ[slot] = box.Maxs().z();
}

void QueryIndex::Place(PairEntry& entry, std::uint32_t layers) {
  // The broadphase handle carries the layers too (Bullet leaves the group to the pair filter we
  // give it), so a walk of the broadphase rejects an object without looking behind it.
  if (btBroadphaseProxy* proxy = entry.bullet->getBroadphaseHandle()) {
    proxy->m_collisionFilterGroup = static_cast<int>(layers);
  }
  const int which = layers == 0 ? -1 : (std::has_single_bit(layers) ? std::countr_zero(layers) : kMixed);
  if (which == entry.indexList) {
    entry.queryLayers = layers;
    return;
  }
  Remove(entry);
  if (which < 0) return;
  List& list = lists_[static_cast<std::size_t>(which)];
  entry.queryLayers = layers;
  entry.indexList = which;
  entry.indexSlot = list.size();
  list.entries.push_back(&entry);
  for (auto* v : {&list.minX, &list.minY, &list.minZ, &list.maxX, &list.maxY, &list.maxZ}) v->push_back(0);
  Copy(list, entry.indexSlot);
  ++listed_;
}

void QueryIndex::Remove(PairEntry& entry) {
  if (entry.indexList < 0) return;
  List& list = lists_[static_cast<std::size_t>(entry.indexList)];
  const std::size_t slot = entry.indexSlot, last = list.size() - 1;
  for (auto* v : {&list.minX, &list.minY, &list.minZ, &list.maxX, &list.maxY, &list.maxZ}) {
    (*v)[slot] = (*v)[last];
    v->pop_back();
  }
  list.entries[slot] = list.entries[last];
  list.entries[slot]->indexSlot = slot;
  list.entries.pop_back();
  entry.indexList = -1;
  entry.queryLayers = 0;
  --listed_;
}

void QueryIndex::Refresh(PairEntry& entry) {
  if (entry.indexList < 0) return;
  Copy(lists_[static_cast<std::size_t>(entry.indexList)], entry.indexSlot);
}

void QueryIndex::RefreshAll() {
  for (List& list : lists_) {
    for (std::size_t i = 0; i < list.size(); ++i) Copy(list, i);
  }
}

std::size_t QueryIndex::CountIn(std::uint32_t mask) const {
  std::size_t n = 0;
  for (std::uint32_t m = mask; m != 0; m &= m - 1) n += lists_[static_cast<std::size_t>(std::countr_zero(m))].size();
  for (const PairEntry* e : lists_[kMixed].entries) n += (e->queryLayers & mask) != 0;
  return n;
}

bool QueryIndex::Scan(const List& list, const btDbvtVolume& bounds, std::uint32_t mask) {
  const std::size_t n = list.size();
  if (n == 0) return true;
  hits_.resize(n);
  // Bullet's Intersect, closed on both sides, one box after another with no branch: the compiler
  // tests several at once.
  const float loX = bounds.Mins().x(), loY = bounds.Mins().y(), loZ = bounds.Mins().z();
  const float hiX = bounds.Maxs().x(), hiY = bounds.Maxs().y(), hiZ = bounds.Maxs().z();
  const float *minX = list.minX.data(), *minY = list.minY.data(), *minZ = list.minZ.data();
  const float *maxX = list.maxX.data(), *maxY = list.maxY.data(), *maxZ = list.maxZ.data();
  unsigned char* hits = hits_.data();
  for (std::size_t i = 0; i < n; ++i) {
    hits[i] = static_cast<unsigned char>((minX[i] <= hiX) & (maxX[i] >= loX) & (minY[i] <= hiY) & (maxY[i] >= loY) &
                                         (minZ[i] <= hiZ) & (maxZ[i] >= loZ));
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!hits[i]) continue;
    PairEntry* entry = list.entries[i];
    if (!(entry->queryLayers & mask)) continue;
    const btDbvtProxy* proxy = ProxyOf(*entry);
    Found f{proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0, 0, entry};
    if (!WalkOrder(proxy->leaf, f.path)) return false;
    found_.push_back(f);
  }
  return true;
}

bool QueryIndex::Collect(const btDbvtVolume& bounds, std::uint32_t mask, std::vector<PairEntry*>& out) {
  out.clear();
  found_.clear();
  for (std::uint32_t m = mask; m != 0; m &= m - 1) {
    if (!Scan(lists_[static_cast<std::size_t>(std::countr_zero(m))], bounds, mask)) return false;
  }
  if (!Scan(lists_[kMixed], bounds, mask)) return false;
  // The moving objects' tree is walked first, then the resting ones'.
  std::sort(found_.begin(), found_.end(),
            [](const Found& a, const Found& b) { return a.set != b.set ? a.set < b.set : a.path < b.path; });
  for (const Found& f : found_) out.push_back(f.entry);
  return true;
}

}  // namespace sf::detail
