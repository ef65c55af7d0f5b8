/*
 * Creates live objects from a definition. Build walks the tree and queues components in pending_
 * and nested entries' overrides in overrides_; ResolveOverrides then ties the overrides to live
 * components, SetFields writes the values, and Run finally completes each component. Queuing lets
 * a field refer to an object created later in the tree. Scopes are passed by index because scopes_
 * grows during Build, and queued objects and components are held by Ref because hooks may destroy
 * them. Run appends to these lists without clearing them and treats scope 0 as the top, so a
 * spawner serves one Run.
 */
#include "engine/assets/PrefabSpawner.h"

#include <algorithm>

#include "engine/assets/FieldReader.h"
#include "engine/assets/PrefabInstances.h"
#include "engine/assets/PrefabPath.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace sf {

// Resolves in-prefab references among the objects of one scope. Runs in pass 2, before any hook
// of the new components, so the objects still have the names and order of the definition.
class InstanceResolver final : public RefResolver {
 public:
  // Keeps a reference, so the scope must outlive the resolver; Apply creates one for the length of
  // its own call.
  explicit InstanceResolver(const PrefabSpawner::Scope& scope) : scope_(scope) {}

  bool FindObject(std::string_view path, SceneObject*& out, std::string& error) override {
    out = Walk(path, error);
    return out != nullptr;
  }

  // Takes the first component that passes both filters. With `named` null, `fits` alone decides;
  // otherwise the type must be exactly that one. When the object itself is missing, the error is
  // the one Walk wrote.
  bool FindComponent(std::string_view path, const ComponentType* named, ComponentTest fits, Component*& out,
                     std::string& error) override {
    out = nullptr;
    SceneObject* object = Walk(path, error);
    if (!object) return false;
    for (auto& owned : object->components()) {
      if (named && &owned->type() != named) continue;
      if (fits(*owned)) {
        out = owned.get();
        return true;
      }
    }
    error = "the object at \"" + std::string(path) + "\" has no " +
            (named ? named->name() + " component" : std::string("component of the kind this field holds"));
    return false;
  }

 private:
  SceneObject* Walk(std::string_view path, std::string& error) {
    std::vector<std::string_view> steps;
    if (!SplitPrefabPath(path, steps, error)) return nullptr;
    SceneObject* at = scope_.root;
    if (!at) {
      // A scene: the first step picks one of its roots.
      if (steps.empty()) {
        error = "a scene has no root object";
        return nullptr;
      }
      // If no root matches, `at` stays null, the loop below stops at once and the error at the end
      // is reported.
      for (SceneObject* top : scope_.tops) {
        if (top->name() == steps.front()) {
          at = top;
          break;
        }
      }
      // The first step is used up by the root: for "Managers/Audio", only "Audio" is left to look
      // up among the children of "Managers".
      steps.erase(steps.begin());
    }
    for (std::string_view step : steps) {
      if (!at) break;
      SceneObject* next = nullptr;
      // The first child of that name wins, the same rule FindPrefabNode follows in the definition.
      for (Transform* child : at->transform().children()) {
        if (child->object().name() == step) {
          next = &child->object();
          break;
        }
      }
      at = next;
    }
    if (!at) error = "no object at path \"" + std::string(path) + "\"";
    return at;
  }

  const PrefabSpawner::Scope& scope_;
};

PrefabSpawner::PrefabSpawner(AssetStore& store, Scene& scene, PrefabInstances* instances)
    : store_(store), scene_(scene), instances_(instances) {}

// The owner comes from weak_from_this().lock(), which gives null for a prefab that no shared_ptr
// owns, where shared_from_this() would throw. The caller must then keep that prefab alive for the
// whole call.
std::vector<SceneObject*> PrefabSpawner::Run(const Prefab& prefab, Transform* parent, const SpawnOptions& options) {
  // Held for the length of the call: a Created() hook may drop the last other owner.
  const std::shared_ptr<const Prefab> owner = prefab.weak_from_this().lock();
  // Must be the first scope, since the top objects are built with index 0. Its root or tops are
  // filled in as Build returns.
  scopes_.push_back(Scope{&prefab, nullptr, {}});
  std::vector<Ref<SceneObject>> tops;
  if (prefab.isScene) {
    for (const PrefabNode& root : prefab.root.children) {
      // Each root of a scene gets the same options, so a name or position given there applies to
      // all of them.
      SceneObject& made = Build(root, parent, 0, owner, &options);
      // Looked up again by index after Build, which may have added nested scopes and moved the
      // vector's storage.
      scopes_[0].tops.push_back(&made);
      tops.emplace_back(&made);
    }
  } else {
    SceneObject& made = Build(prefab.root, parent, 0, owner, &options);
    scopes_[0].root = &made;
    tops.emplace_back(&made);
  }
  // Runs once Build is finished, because it stores pointers to elements of overrides_, and a later
  // push_back could invalidate them.
  ResolveOverrides();
  for (const Pending& pending : pending_) SetFields(pending);
  for (const Pending& pending : pending_) {
    // A Created() that ran before may have destroyed this one's object outright.
    if (Component* c = pending.component.Get()) c->object().CompleteCreation(*c);
  }
  std::vector<SceneObject*> out;
  for (auto& top : tops) {
    if (top) out.push_back(top.Get());
  }
  return out;
}

// Makes one object and, by recursion, everything below it. `scope` is where the node is written,
// `owner` the prefab that defines it, and `top` is null for all but the top objects.
SceneObject& PrefabSpawner::Build(const PrefabNode& node, Transform* parent, std::size_t scope,
                                  const std::shared_ptr<const Prefab>& owner, const SpawnOptions* top) {
  SceneObject& made = scene_.CreateObject(node.name, parent);
  made.SetTag(node.tag);
  made.SetLayer(node.layer);
  Transform& t = made.transform();
  t.SetLocalPosition(node.position);
  t.SetLocalRotation(node.rotation);
  t.SetLocalScale(node.scale);
  // The order gives the precedence: world values are written last and replace the local ones. Each
  // test asks whether an option was given, so a position of zero still counts.
  if (top) {
    if (top->name) made.SetName(*top->name);
    if (top->localPosition) t.SetLocalPosition(*top->localPosition);
    if (top->localRotation) t.SetLocalRotation(*top->localRotation);
    if (top->position) t.SetPosition(*top->position);
    if (top->rotation) t.SetRotation(*top->rotation);
  }
  // Hidden before any component exists, so no Shown() runs for an object created hidden.
  if (!node.shown || (top && top->hidden)) made.SetShown(false);

  // A nested instance opens its own scope for its components and children. If an entry in scope 0
  // places a prefab that gets scope 1, the prefab's fields resolve in 1, but the entry's overrides
  // still resolve in 0.
  std::size_t inner = scope;
  const PrefabNode* definition = &node;
  const std::shared_ptr<const Prefab>* definedBy = &owner;
  if (node.nested) {
    scopes_.push_back(Scope{node.nested.get(), &made, {}});
    inner = scopes_.size() - 1;
    // The object is recorded and hooked under the nested prefab's root node, not under the entry
    // that places it.
    definition = &node.nested->root;
    definedBy = &node.nested;
  }
  if (instances_) instances_->Record(made, *definedBy, *definition);
  if (hook_) hook_(made, *scopes_[inner].prefab, *definition);

  for (const ComponentDef& def : node.EffectiveComponents()) {
    if (!def.type) continue;
    Component* c = made.AttachOfType(*def.type, /*runCreated=*/false);
    if (!c) continue;
    if (!def.enabled) c->SetEnabled(false);
    // Points at the definition instead of copying it, so the prefab must live until Run ends.
    pending_.push_back(Pending{Ref<Component>(c), &def, inner});
  }
  for (const PrefabNode& child : node.EffectiveChildren()) Build(child, &made.transform(), inner, *definedBy, nullptr);
  // Recorded once the instance's own objects exist, so an entry nested in this instance records
  // first and an outer entry's value for the same field is applied last and wins.
  for (const FieldOverride& override : node.overrides) {
    overrides_.push_back(Override{&override, Ref<SceneObject>(&made), scope});
  }
  return made;
}

// Follows each override's target by name from the instance's root object. An empty target gives no
// steps and stays on that root.
void PrefabSpawner::ResolveOverrides() {
  for (const Override& override : overrides_) {
    SceneObject* at = override.instance.Get();
    std::vector<std::string_view> steps;
    std::string error;
    if (!at || !SplitPrefabPath(override.values->target, steps, error)) continue;
    for (std::string_view step : steps) {
      SceneObject* next = nullptr;
      for (Transform* child : at->transform().children()) {
        if (child->object().name() == step) {
          next = &child->object();
          break;
        }
      }
      at = next;
      if (!at) break;
    }
    // A checked prefab always has the target; one built in code may not, and keeps its values.
    if (!at) continue;
    // Only the first component of the exact type receives the override, even if the object has
    // several.
    for (auto& owned : at->components()) {
      if (&owned->type() != override.values->type) continue;
      overridesFor_[owned.get()].push_back(&override);
      break;
    }
  }
}

// Writes the component's own fields first and the overrides after them, so an override replaces
// the prefab's value.
void PrefabSpawner::SetFields(const Pending& pending) {
  Component* c = pending.component.Get();
  if (!c) return;
  const Scope& scope = scopes_[pending.scope];
  if (!pending.def->fields.empty()) {
    const std::string path = PathInScope(c->object(), scope);
    Apply(*c, *pending.def, pending.def->fields, scope,
          (path.empty() ? std::string("root object") : "object \"" + path + "\"") + ", component " + c->type().name());
  }
  auto found = overridesFor_.find(c);
  if (found == overridesFor_.end()) return;
  for (const Override* override : found->second) {
    const SceneObject* entry = override->instance.Get();
    if (!entry) continue;
    // References in an override resolve where its entry is written, not in the scope of the
    // component it changes.
    const Scope& outer = scopes_[override->scope];
    const std::string path = PathInScope(*entry, outer);
    // The component's own definition serves here for its type's bindings; the override's indices
    // fit them because ResolveOverrides matched the types.
    Apply(*c, *pending.def, override->values->fields, outer,
          (path.empty() ? std::string("root object") : "object \"" + path + "\"") + ", \"fields\" \"" +
              override->values->key + "\"");
  }
}

void PrefabSpawner::Apply(Component& c, const ComponentDef& def, const std::vector<FieldValue>& values,
                          const Scope& scope, const std::string& where) {
  InstanceResolver resolver(scope);
  FieldReader reader(store_, resolver, /*checking=*/false,
                     std::string(scope.prefab->isScene ? "scene " : "prefab ") + scope.prefab->path + ", " + where);
  const auto& bindings = def.type->fields();
  for (const FieldValue& value : values) {
    // An index beyond the type's fields is skipped instead of being read out of bounds.
    if (value.field >= bindings.size()) continue;
    reader.SetField(bindings[value.field].name);
    // A checked prefab cannot fail here; one built in code may, and then the field keeps its value.
    bindings[value.field].apply(c, value.value, reader);
  }
}

// Climbs from the object, putting each name in front. A prefab's root is left out: "Button"
// becomes "Panel/Button", and the root itself gives "". A scene's root is included, as the test
// for it comes after its name is added, giving "Managers/Audio".
std::string PrefabSpawner::PathInScope(const SceneObject& object, const Scope& scope) const {
  std::string path;
  for (const Transform* t = &object.transform(); t && &t->object() != scope.root; t = t->parent()) {
    path = path.empty() ? t->object().name() : t->object().name() + "/" + path;
    if (std::find(scope.tops.begin(), scope.tops.end(), &t->object()) != scope.tops.end()) break;
  }
  return path;
}

}  // namespace sf
