// Prefab: the checked definition of a tree of scene objects, read from a ".prefab" file (the format
// is in engine/assets/PrefabFormat.md). A Prefab is immutable once loaded and shared by every
// instance; AssetStore::Spawn turns it into scene objects.
#pragma once

#include <cstddef>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace sf {

class ComponentType;
class Prefab;

/// One designer-set value: which field of the component type, and the JSON it is read from.
struct FieldValue {
  std::size_t field = 0;  // index into ComponentType::fields()
  nlohmann::json value;
};

/// One component of an object: its type, whether it starts enabled, and its field values.
struct ComponentDef {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<FieldValue> fields;
};

/// Field values a nested prefab entry sets on one component of its instance: the first component
/// of `type` on the object at `target` inside the nested prefab ("" is the nested root). Values
/// are read like the nested prefab's own, after them, and references in them name paths of the
/// prefab the entry is written in.
struct FieldOverride {
  std::string key;                      // as written in the entry ("Base", "Icon/Image"), for messages
  std::string target;                   // path inside the nested prefab, "" for its root
  const ComponentType* type = nullptr;  // the component type the values are for
  std::vector<FieldValue> fields;
};

/// One object of the tree. When `nested` is set the object is an instance of that prefab: its
/// components and children are the nested prefab root's, and the values here (the nested root's,
/// with the entry's overrides applied) name and place it.
struct PrefabNode {
  std::string name;                      // object name, never containing '/'
  std::string tag = "Untagged";          // object tag
  int layer = 0;                         // 0..31
  bool shown = true;                     // the object's own shown flag
  Vec3 position{0};                      // local position
  Quat rotation{1, 0, 0, 0};             // local rotation
  Vec3 scale{1};                         // local scale
  std::vector<ComponentDef> components;  // in order (unused when nested)
  std::vector<PrefabNode> children;      // in order (unused when nested)
  std::shared_ptr<const Prefab> nested;  // the prefab this object is an instance of, or null
  std::vector<FieldOverride> overrides;  // field values the nested entry sets (nested only)

  /// The components the object really gets (the nested prefab root's for a nested instance).
  const std::vector<ComponentDef>& EffectiveComponents() const;
  /// The children the object really gets (the nested prefab root's for a nested instance).
  const std::vector<PrefabNode>& EffectiveChildren() const;
};

/// A prefab asset. A scene asset is a prefab whose root is only a container: its children become
/// scene roots (see SceneAsset).
class Prefab : public std::enable_shared_from_this<Prefab> {
 public:
  static constexpr const char* kExtension = ".prefab";
  virtual ~Prefab() = default;

  /// Asset path it was loaded from (empty for one built in code).
  std::string path;
  /// The root object (for a scene, a container that is never created).
  PrefabNode root;
  /// True for a scene asset.
  bool isScene = false;
};

inline const std::vector<ComponentDef>& PrefabNode::EffectiveComponents() const {
  return nested ? nested->root.components : components;
}
inline const std::vector<PrefabNode>& PrefabNode::EffectiveChildren() const {
  return nested ? nested->root.children : children;
}

}  // namespace sf
