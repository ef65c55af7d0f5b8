/*
 * Maps each transform's address to its watchers. Add does not check for duplicates and Remove
 * drops one match, so every Add needs its own Remove.
 */
#include "engine/physics/internal/TransformIndex.h"

#include <algorithm>

namespace sf::detail {

void TransformIndex::Add(const Transform* transform, Watcher watcher) { watchers_[transform].push_back(watcher); }

void TransformIndex::Remove(const Transform* transform, Watcher watcher) {
  auto it = watchers_.find(transform);
  if (it == watchers_.end()) return;
  auto& list = it->second;
  // The last watcher fills the gap, so list order is not kept.
  if (auto at = std::find(list.begin(), list.end(), watcher); at != list.end()) {
    *at = list.back();
    list.pop_back();
  }
  if (list.empty()) watchers_.erase(it);
}

const std::vector<Watcher>* TransformIndex::Find(const Transform* transform) const {
  auto it = watchers_.find(transform);
  return it == watchers_.end() ? nullptr : &it->second;
}

}  // namespace sf::detail
