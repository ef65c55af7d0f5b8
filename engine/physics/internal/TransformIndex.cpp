/*
 * Keeps each transform's watchers in a dense list plus a map of their positions, so removal needs
 * no search.
 */
#include "engine/physics/internal/TransformIndex.h"

#include <algorithm>

namespace sf::detail {

void TransformIndex::Add(const Transform* transform, Watcher watcher) {
  std::vector<Watcher>& list = watchers_[transform];
  // Taken before the push, the size is the new entry's index.
  slots_[SlotOf(transform, watcher)] = list.size();
  list.push_back(watcher);
}

void TransformIndex::Remove(const Transform* transform, Watcher watcher) {
  auto it = watchers_.find(transform);
  if (it == watchers_.end()) return;
  auto slot = slots_.find(SlotOf(transform, watcher));
  if (slot == slots_.end()) return;
  // The last watcher takes the place of the one that goes.
  auto& list = it->second;
  const std::size_t at = slot->second;
  slots_.erase(slot);
  // Removing A from [A, B, C] leaves [C, B], with C's slot now 0.
  if (at + 1 < list.size()) {
    list[at] = list.back();
    slots_[SlotOf(transform, list[at])] = at;
  }
  list.pop_back();
  if (list.empty()) watchers_.erase(it);
}

// The list changes or goes with later Add and Remove calls, so don't keep the pointer.
const std::vector<Watcher>* TransformIndex::Find(const Transform* transform) const {
  auto it = watchers_.find(transform);
  return it == watchers_.end() ? nullptr : &it->second;
}

}  // namespace sf::detail
