#include "engine/assets/PrefabChecker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Prefab.h"
#include "engine/assets/PrefabParser.h"
#include "engine/assets/PrefabPath.h"

namespace sf {

namespace {

// Answers reference lookups from the definition tree; targets are never objects, only "exists".
class DefinitionResolver final : public RefResolver {
 public:
  explicit DefinitionResolver(const Prefab& prefab) : prefab_(prefab) {}

  bool FindObject(std::string_view path, SceneObject*& out, std::string& error) override {
    out = nullptr;
    return FindNode(path, error) != nullptr;
  }

  bool FindComponent(std::string_view path, const ComponentType* named, ComponentTest fits, Component*& out,
                     std::string& error) override {
    out = nullptr;
    const PrefabNode* node = FindNode(path, error);
    if (!node) return false;
    for (const ComponentDef& def : node->EffectiveComponents()) {
      if (named && def.type != named) continue;
      const Component* prototype = ComponentRegistry::Prototype(*def.type);
      if (prototype && fits(*prototype)) return true;
      if (named) {
        error = def.type->name() + " at \"" + std::string(path) + "\" is not the kind of component this field holds";
        return false;
      }
    }
    error = "the object at \"" + std::string(path) + "\" has no " +
            (named ? named->name() + " component" : std::string("component of the kind this field holds"));
    return false;
  }

 private:
  const PrefabNode* FindNode(std::string_view path, std::string& error) {
    std::vector<std::string_view> steps;
    if (!SplitPrefabPath(path, steps, error)) return nullptr;
    if (steps.empty() && prefab_.isScene) {
      error = "a scene has no root object; a path starts with the name of one of its roots";
      return nullptr;
    }
    const PrefabNode* at = FindPrefabNode(prefab_.root, steps);
    if (!at) error = "no object at path \"" + std::string(path) + "\"";
    return at;
  }

  const Prefab& prefab_;
};

// Reads each value as its field's type; `where` names the prefab, object and component for warnings.
bool CheckValues(AssetStore& store, RefResolver& resolver, const ComponentType& type,
                 const std::vector<FieldValue>& values, const std::string& where) {
  const Component* prototype = ComponentRegistry::Prototype(type);
  if (!prototype) return true;  // unreachable: the registry only holds types it can make
  FieldReader reader(store, resolver, /*checking=*/true, where);
  for (const FieldValue& value : values) {
    const FieldBinding& binding = type.fields()[value.field];
    reader.SetField(binding.name);
    // The scratch instance is never written: bindings do not assign while checking.
    if (!binding.apply(const_cast<Component&>(*prototype), value.value, reader)) return false;
  }
  return true;
}

bool CheckNode(AssetStore& store, const Prefab& prefab, RefResolver& resolver, const PrefabNode& node,
               const std::string& where) {
  const std::string object = std::string(prefab.isScene ? "scene " : "prefab ") + prefab.path + ", " +
                             (where.empty() ? std::string("root object") : "object \"" + where + "\"");
  if (node.nested) {
    // The nested prefab was checked when it loaded, against its own tree; the entry's overrides
    // are values of this prefab, so their references name paths of this prefab.
    for (const FieldOverride& override : node.overrides) {
      if (!CheckValues(store, resolver, *override.type, override.fields,
                       object + ", \"fields\" \"" + override.key + "\"")) {
        return false;
      }
    }
    return true;
  }
  for (const ComponentDef& def : node.components) {
    if (!CheckValues(store, resolver, *def.type, def.fields, object + ", component " + def.type->name())) return false;
  }
  for (const PrefabNode& child : node.children) {
    if (!CheckNode(store, prefab, resolver, child, ChildPath(where, child.name))) return false;
  }
  return true;
}

}  // namespace

bool CheckPrefab(AssetStore& store, const Prefab& prefab) {
  DefinitionResolver resolver(prefab);
  if (prefab.isScene) {
    for (const PrefabNode& root : prefab.root.children) {
      if (!CheckNode(store, prefab, resolver, root, root.name)) return false;
    }
    return true;
  }
  return CheckNode(store, prefab, resolver, prefab.root, "");
}

}  // namespace sf
