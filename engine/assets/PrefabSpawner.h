// PrefabSpawner: makes scene objects from a checked prefab definition, in three passes over
// the whole instance (nested prefabs included):
//   1. every object is created, named, tagged, placed and shown or hidden, and its components are
//      added without running Created();
//   2. every field is set, with in-prefab references resolved to the new objects, and then the
//      overrides nested prefab entries set on components of their instances (inner ones first);
//   3. each component's Created() runs, in creation order (then Shown() if it is live).
// So a Created() sees every field of every component of the instance set. One spawner makes
// one instance; it may be used again inside a Created() it runs. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/assets/SpawnOptions.h"
#include "engine/scene/Ref.h"

namespace sf {

class AssetStore;
class Component;
class PrefabInstances;
class Scene;
class SceneObject;
class Transform;

class PrefabSpawner {
 public:
  /// Runs for each object right after pass 1 created and placed it, before its components are
  /// added: `owner` is the prefab whose `node` it was made from.
  using ObjectHook = std::function<void(SceneObject& made, const Prefab& owner, const PrefabNode& node)>;

  /// `instances` (may be null) records each object's origin for copying.
  PrefabSpawner(AssetStore& store, Scene& scene, PrefabInstances* instances);

  void SetObjectHook(ObjectHook hook) { hook_ = std::move(hook); }

  /// Makes the instance under `parent`; returns its top objects (the root of a prefab, the roots
  /// of a scene) that still exist once every Created() has run.
  std::vector<SceneObject*> Run(const Prefab& prefab, Transform* parent, const SpawnOptions& options);

 private:
  // The objects a set of paths is resolved against: one per prefab instance, nested ones too.
  struct Scope {
    const Prefab* prefab = nullptr;
    SceneObject* root = nullptr;     // a prefab's root object
    std::vector<SceneObject*> tops;  // a scene's roots
  };
  struct Pending {
    Ref<Component> component;
    const ComponentDef* def = nullptr;
    std::size_t scope = 0;
  };
  // A nested entry's override, for the component it was resolved to after pass 1.
  struct Override {
    const FieldOverride* values = nullptr;
    Ref<SceneObject> instance;  // the nested instance's root object
    std::size_t scope = 0;      // where the entry is written: its references resolve there
  };
  friend class InstanceResolver;

  SceneObject& Build(const PrefabNode& node, Transform* parent, std::size_t scope,
                     const std::shared_ptr<const Prefab>& owner, const SpawnOptions* top);
  void ResolveOverrides();
  void SetFields(const Pending& pending);
  void Apply(Component& c, const ComponentDef& def, const std::vector<FieldValue>& values, const Scope& scope,
             const std::string& where);
  std::string PathInScope(const SceneObject& object, const Scope& scope) const;

  AssetStore& store_;
  Scene& scene_;
  PrefabInstances* instances_;
  ObjectHook hook_;
  std::vector<Scope> scopes_;
  std::vector<Pending> pending_;
  std::vector<Override> overrides_;                                                  // in pass 1 order
  std::unordered_map<const Component*, std::vector<const Override*>> overridesFor_;  // after pass 1
};

}  // namespace sf
