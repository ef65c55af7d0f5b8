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

void QueryIndex::Copy(Item& item) const { item.box = ProxyOf(*item.entry)->leaf->volume; }

void QueryIndex::Place(PairEntry& entry, std::uint32_t layers) {
  const int list = layers == 0 ? -1 : (std::has_single_bit(layers) ? std::countr_zero(layers) : kMixed);
  if (list == entry.indexList) {
    entry.queryLayers = layers;
    return;
  }
  Remove(entry);
  if (list < 0) return;
  auto& items = lists_[static_cast<std::size_t>(list)];
  entry.queryLayers = layers;
  entry.indexList = list;
  entry.indexSlot = items.size();
  items.push_back({{}, &entry});
  Copy(items.back());
  ++listed_;
}

void QueryIndex::Remove(PairEntry& entry) {
  if (entry.indexList < 0) return;
  auto& items = lists_[static_cast<std::size_t>(entry.indexList)];
  if (entry.indexSlot + 1 != items.size()) {
    items[entry.indexSlot] = items.back();
    items[entry.indexSlot].entry->indexSlot = entry.indexSlot;
  }
  items.pop_back();
  entry.indexList = -1;
  entry.queryLayers = 0;
  --listed_;
}

void QueryIndex::Refresh(PairEntry& entry) {
  if (entry.indexList < 0) return;
  Copy(lists_[static_cast<std::size_t>(entry.indexList)][entry.indexSlot]);
}

void QueryIndex::RefreshAll() {
  for (auto& items : lists_) {
    for (Item& item : items) Copy(item);
  }
}

std::size_t QueryIndex::CountIn(std::uint32_t mask) const {
  std::size_t n = 0;
  for (std::uint32_t m = mask; m != 0; m &= m - 1) n += lists_[static_cast<std::size_t>(std::countr_zero(m))].size();
  for (const Item& item : lists_[kMixed]) n += (item.entry->queryLayers & mask) != 0;
  return n;
}

bool QueryIndex::Collect(const btDbvtVolume& bounds, std::uint32_t mask, std::vector<PairEntry*>& out) {
  out.clear();
  found_.clear();
  auto consider = [&](const Item& item) {
    if (!Intersect(item.box, bounds)) return true;
    const btDbvtProxy* proxy = ProxyOf(*item.entry);
    Found f{proxy->stage == btDbvtBroadphase::STAGECOUNT ? 1 : 0, 0, item.entry};
    if (!WalkOrder(proxy->leaf, f.path)) return false;
    found_.push_back(f);
    return true;
  };
  for (std::uint32_t m = mask; m != 0; m &= m - 1) {
    for (const Item& item : lists_[static_cast<std::size_t>(std::countr_zero(m))]) {
      if (!consider(item)) return false;
    }
  }
  for (const Item& item : lists_[kMixed]) {
    if ((item.entry->queryLayers & mask) && !consider(item)) return false;
  }
  // The moving objects' tree is walked first, then the resting ones'.
  std::sort(found_.begin(), found_.end(),
            [](const Found& a, const Found& b) { return a.set != b.set ? a.set < b.set : a.path < b.path; });
  for (const Found& f : found_) out.push_back(f.entry);
  return true;
}

}  // namespace sf::detail
