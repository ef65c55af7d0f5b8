// AssetStore::Clone: a copy of a prefab instance, made again from its definition.
#include <unordered_map>
#include <unordered_set>

#include "engine/assets/AssetStore.h"
#include "engine/assets/PrefabInstances.h"
#include "engine/assets/PrefabSpawner.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace sf {

SceneObject* AssetStore::Clone(SceneObject& original, Transform* parent) {
  const PrefabInstances::Origin* origin = instances_->Find(original);
  if (!origin || !origin->IsInstanceRoot()) {
    Log::Warning("cannot copy \"" + original.name() + "\": it is not the root of an object made from a prefab");
    return nullptr;
  }
  const std::shared_ptr<const Prefab> prefab = origin->prefab;  // `origin` moves as objects are recorded

  // Pair each new object with the original's object made from the same definition: the root with
  // the original, then each child with the first unpaired child of the paired parent that came
  // from the same node. Objects added or removed at run time stay unpaired and keep the prefab's
  // values.
  std::unordered_map<const SceneObject*, SceneObject*> pairs;
  std::unordered_set<const SceneObject*> paired;
  PrefabSpawner spawner(*this, runtime_.scene(), instances_.get());
  spawner.SetObjectHook([&](SceneObject& made, const Prefab& owner, const PrefabNode& node) {
    SceneObject* from = nullptr;
    if (pairs.empty()) {
      from = &original;
    } else if (Transform* up = made.transform().parent()) {
      auto it = pairs.find(&up->object());
      if (it == pairs.end()) return;
      for (Transform* child : it->second->transform().children()) {
        SceneObject& candidate = child->object();
        if (paired.count(&candidate) || candidate.destroyPending()) continue;
        const PrefabInstances::Origin* o = instances_->Find(candidate);
        if (o && o->prefab.get() == &owner && o->node == &node) {
          from = &candidate;
          break;
        }
      }
    }
    if (!from) return;
    pairs[&made] = from;
    paired.insert(from);
    made.SetName(from->name());
    made.SetTag(from->tag());
    made.SetLayer(from->layer());
    made.transform().SetLocalPosition(from->transform().localPosition());
    made.transform().SetLocalRotation(from->transform().localRotation());
    made.transform().SetLocalScale(from->transform().localScale());
    // Still before any component of `made` exists: no Shown()/Hidden() runs for this.
    made.SetShown(from->shownSelf());
  });
  auto tops = spawner.Run(*prefab, parent, SpawnOptions{});
  return tops.empty() ? nullptr : tops.front();
}

}  // namespace sf
