// PrefabInstances: which prefab definition each live scene object was made from, so that it can
// be copied (AssetStore::Clone). Entries of destroyed objects are dropped from time to time.
// Main thread only.
#pragma once

#include <cstddef>
#include <memory>
#include <unordered_map>

#include "engine/assets/Prefab.h"

namespace sf {

class SceneObject;

class PrefabInstances {
 public:
  /// The definition an object was made from: a node of `prefab` (its root for an instance root).
  struct Origin {
    std::shared_ptr<const Prefab> prefab;
    const PrefabNode* node = nullptr;
    /// True when the object is the root of an instance of `prefab`.
    bool IsInstanceRoot() const { return prefab && node == &prefab->root && !prefab->isScene; }
  };

  /// Remembers that `object` was made from `node` of `prefab`.
  void Record(const SceneObject& object, std::shared_ptr<const Prefab> prefab, const PrefabNode& node);
  /// The origin of a live object, or nullptr when it was not made from a prefab. The pointer is
  /// good until the next Record.
  const Origin* Find(const SceneObject& object) const;
  /// Objects remembered (destroyed ones included until the next pruning).
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const int> token;  // the object's lifetime token: a reused address is told apart
    Origin origin;
  };
  void Prune();

  std::unordered_map<const SceneObject*, Entry> entries_;
  std::size_t pruneAt_ = 256;
};

}  // namespace sf
