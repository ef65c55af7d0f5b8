#include "engine/assets/PrefabInstances.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"

namespace sf {

namespace {
bool SameToken(const std::weak_ptr<const int>& a, const std::weak_ptr<const int>& b) {
  return !a.owner_before(b) && !b.owner_before(a);
}
}  // namespace

void PrefabInstances::Record(const SceneObject& object, std::shared_ptr<const Prefab> prefab, const PrefabNode& node) {
  if (!prefab) return;
  entries_[&object] = Entry{object.Token(), Origin{std::move(prefab), &node}};
  // Pruning when the table has doubled keeps the cost per record constant however many bullets
  // come and go.
  if (entries_.size() >= pruneAt_) Prune();
}

const PrefabInstances::Origin* PrefabInstances::Find(const SceneObject& object) const {
  auto it = entries_.find(&object);
  if (it == entries_.end() || it->second.token.expired() || !SameToken(it->second.token, object.Token())) {
    return nullptr;
  }
  return &it->second.origin;
}

void PrefabInstances::Prune() {
  std::erase_if(entries_, [](const auto& item) { return item.second.token.expired(); });
  pruneAt_ = std::max<std::size_t>(256, entries_.size() * 2);
}

}  // namespace sf
