/*
 * Turns a JSON document into a tree of PrefabNode values by recursive descent: Parse picks the
 * scene or prefab shape, ParseObject reads one entry, and ParseChildren calls ParseObject again
 * for each array element. An entry with a "prefab" key goes to ParseNested, which keeps a shared
 * pointer to the loaded definition plus overrides instead of copying its objects. A step that
 * fails logs one warning and returns false, and its callers pass that up, so the first error ends
 * the parse and leaves the output partly filled. The `where` string handed down serves messages
 * only and never affects what is built.
 */
#include "engine/assets/PrefabParser.h"

#include <algorithm>
#include <initializer_list>

#include "engine/assets/AssetPath.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/PrefabPath.h"
#include "engine/core/Log.h"

namespace sf {

using nlohmann::json;

namespace {

std::string Describe(const std::string& where) { return where.empty() ? "root object" : "object \"" + where + "\""; }

bool IsOneOf(const std::string& key, std::initializer_list<const char*> keys) {
  return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; });
}

// The last step of an asset path names a prefab's root when the file does not.
std::string LastStep(const std::string& path) {
  // "Prefabs/UI/Menu" has its last slash at index 10, so the result starts at 11 and is "Menu". A
  // path without a slash is returned whole.
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The root adds no step of its own: "" and "Panel" give "Panel", then "Panel" and "Button" give
// "Panel/Button". A leading slash would count as an empty step, which SplitPrefabPath refuses.
std::string ChildPath(const std::string& parentPath, const std::string& name) {
  return parentPath.empty() ? name : parentPath + "/" + name;
}

// The store is kept by reference, so it must outlive the parser.
PrefabParser::PrefabParser(AssetStore& store, std::string assetPath, bool scene)
    : store_(store), assetPath_(std::move(assetPath)), scene_(scene) {}

// The result is false in every case, so a caller can log and give up in one statement: `return
// Fail(...)`.
bool PrefabParser::Fail(const std::string& where, const std::string& why) const {
  Log::Warning(std::string(scene_ ? "scene " : "prefab ") + assetPath_ + ", " + Describe(where) + ": " + why);
  return false;
}

// For input that is dropped while parsing goes on; what must stop the parse goes through Fail.
void PrefabParser::Warn(const std::string& where, const std::string& why) const {
  Log::Warning(std::string(scene_ ? "scene " : "prefab ") + assetPath_ + ", " + Describe(where) + ": " + why);
}

// Writes straight into `out` and appends to its lists, so pass a fresh Prefab and discard it when
// the result is false.
bool PrefabParser::Parse(const json& document, Prefab& out) {
  out.path = assetPath_;
  out.isScene = scene_;
  if (!scene_) {
    // Set before ParseObject so that a "name" key in the document can replace it.
    out.root.name = LastStep(assetPath_);
    return ParseObject(document, out.root, "", /*isRoot=*/true);
  }
  // A scene is a container of roots; its own node is never created.
  if (!document.is_object() || !document.contains("roots")) {
    return Fail("", "a scene file is an object with a \"roots\" array, got " + JsonKind(document));
  }
  for (auto& [key, value] : document.items()) {
    if (key != "roots") Warn("", "unknown key \"" + key + "\" ignored");
  }
  // The empty parent path makes each root's name the first step of the paths below it, and tells
  // ParseChildren to say "roots" in its message.
  return ParseChildren(document["roots"], out.root.children, "");
}

bool PrefabParser::ParseObject(const json& entry, PrefabNode& out, const std::string& where, bool isRoot) {
  if (!entry.is_object()) return Fail(where, "an object entry must be a JSON object, got " + JsonKind(entry));
  // Tested before the key check below, because a nested entry accepts a different set of keys.
  if (entry.contains("prefab")) {
    // Only a prefab file's own root is refused. The roots of a scene come through ParseChildren
    // with isRoot false, so they may be nested prefabs.
    if (isRoot) return Fail(where, "a prefab's root cannot itself be a nested prefab");
    return ParseNested(entry, out, where);
  }
  for (auto& [key, value] : entry.items()) {
    if (!IsOneOf(key, {"name", "tag", "layer", "shown", "position", "rotation", "scale", "components", "children"})) {
      Warn(where, "unknown key \"" + key + "\" ignored");
    }
  }
  if (!ParseCommon(entry, out, where)) return false;
  if (entry.contains("components") && !ParseComponents(entry["components"], out, where)) return false;
  if (entry.contains("children") && !ParseChildren(entry["children"], out.children, where)) return false;
  return true;
}

// Reads an entry that places another prefab. The order matters: load the prefab, copy its root's
// values, apply the entry's keys, then check the overrides against the loaded definition.
bool PrefabParser::ParseNested(const json& entry, PrefabNode& out, const std::string& where) {
  for (auto& [key, value] : entry.items()) {
    // These two are errors, not warnings like other unexpected keys: the entry holds only
    // placement and field overrides, so ignoring them would lose whole objects or components.
    if (key == "components" || key == "children") {
      return Fail(where, "a nested prefab entry cannot add \"" + key + "\"; change the nested prefab instead");
    }
    if (!IsOneOf(key, {"prefab", "name", "tag", "layer", "shown", "position", "rotation", "scale", "fields"})) {
      Warn(where, "unknown key \"" + key + "\" ignored");
    }
  }
  std::string error, path;
  if (!ReadJson(entry["prefab"], path, error)) return Fail(where, "\"prefab\": " + error);
  auto nested = store_.Load<Prefab>(path);
  if (!nested) return Fail(where, "nested prefab \"" + path + "\" could not be loaded");
  // Start from the nested root's own values; the entry's keys override them.
  const PrefabNode& root = nested->root;
  out.name = root.name;
  out.tag = root.tag;
  out.layer = root.layer;
  out.shown = root.shown;
  out.position = root.position;
  out.rotation = root.rotation;
  out.scale = root.scale;
  // `root` stays valid after this move because it refers into the Prefab, which out.nested now
  // keeps alive. ParseOverrides reads out.nested, so this must come before it.
  out.nested = std::move(nested);
  // Writes only the keys that are present: an entry with just "position" keeps the nested root's
  // scale, rotation, tag and the rest.
  if (!ParseCommon(entry, out, where)) return false;
  return !entry.contains("fields") || ParseOverrides(entry["fields"], out, where);
}

// Checks each override against the loaded definition: the type must be registered, the object must
// exist, it must have such a component, and that type must have the field. One miss fails the
// whole file.
bool PrefabParser::ParseOverrides(const json& fields, PrefabNode& out, const std::string& where) {
  if (!fields.is_object()) {
    return Fail(where, "\"fields\" of a nested prefab must be an object of \"Type\" or \"Child/Type\" keys, got " +
                           JsonKind(fields));
  }
  const std::string nestedPath = out.nested->path;
  for (auto& [key, values] : fields.items()) {
    const std::string what = "\"fields\" \"" + key + "\"";
    // The last step names the component type, the steps before it an object of the nested prefab.
    const auto slash = key.rfind('/');
    // "Panel/Button/Label" splits into target "Panel/Button" and type "Label". A bare "Label" has
    // an empty target, which means the nested prefab's root.
    const std::string target = slash == std::string::npos ? "" : key.substr(0, slash);
    const std::string typeName = slash == std::string::npos ? key : key.substr(slash + 1);
    FieldOverride override{key, target, ComponentRegistry::Find(typeName), {}};
    if (!override.type) return Fail(where, what + ": unknown component type \"" + typeName + "\"");
    std::vector<std::string_view> steps;
    std::string error;
    // The steps are views into `target`, so that string has to live until the lookup below is
    // done.
    if (!SplitPrefabPath(target, steps, error)) return Fail(where, what + ": " + error);
    const PrefabNode* node = FindPrefabNode(out.nested->root, steps);
    if (!node) return Fail(where, what + ": " + nestedPath + " has no object \"" + target + "\"");
    // The node may itself stand for a nested prefab, and this parser leaves such a node's own
    // component list empty, so the effective list is the one to search.
    const auto& components = node->EffectiveComponents();
    if (std::none_of(components.begin(), components.end(),
                     [&](const ComponentDef& def) { return def.type == override.type; })) {
      return Fail(where, what + ": " +
                             (target.empty() ? "the root of " + nestedPath : "\"" + target + "\" in " + nestedPath) +
                             " has no " + typeName + " component");
    }
    if (!values.is_object()) return Fail(where, what + " must be an object of field values, got " + JsonKind(values));
    const auto& bindings = override.type->fields();
    for (auto& [field, value] : values.items()) {
      auto it = std::find_if(bindings.begin(), bindings.end(),
                             [&field = field](const FieldBinding& b) { return b.name == field; });
      // Unlike a prefab's own fields, an override of a field that is not there is an error: the
      // designer means this instance to differ, and it would not.
      if (it == bindings.end()) return Fail(where, what + ": " + typeName + " has no field \"" + field + "\"");
      // Stores the field's position in the type's fields() rather than its name, so the third
      // binding is kept as 2. PrefabSpawner indexes the same list with it, and the value stays
      // JSON until then.
      override.fields.push_back({static_cast<std::size_t>(it - bindings.begin()), value});
    }
    out.overrides.push_back(std::move(override));
  }
  return true;
}

// Reads the keys shared by plain and nested entries. An absent key leaves `out` untouched, so the
// caller decides the fallback by what it puts there first.
bool PrefabParser::ParseCommon(const json& entry, PrefabNode& out, const std::string& where) {
  std::string error;
  if (entry.contains("name")) {
    if (!ReadJson(entry["name"], out.name, error)) return Fail(where, "\"name\": " + error);
    // FindPrefabNode compares a name with a single step, so an object named "A/B" could never be
    // reached by a path.
    if (out.name.find('/') != std::string::npos) return Fail(where, "a name cannot contain '/' (paths use it)");
  }
  if (entry.contains("tag") && !ReadJson(entry["tag"], out.tag, error)) return Fail(where, "\"tag\": " + error);
  if (entry.contains("layer")) {
    if (!ReadJson(entry["layer"], out.layer, error)) return Fail(where, "\"layer\": " + error);
    // Both ends are allowed: 0 and 31 pass, -1 and 32 fail.
    if (out.layer < 0 || out.layer > 31) return Fail(where, "\"layer\" must be 0 to 31");
  }
  if (entry.contains("shown") && !ReadJson(entry["shown"], out.shown, error)) {
    return Fail(where, "\"shown\": " + error);
  }
  if (entry.contains("position") && !ReadJson(entry["position"], out.position, error)) {
    return Fail(where, "\"position\": " + error);
  }
  if (entry.contains("rotation") && !ReadJson(entry["rotation"], out.rotation, error)) {
    return Fail(where, "\"rotation\": " + error);
  }
  if (entry.contains("scale")) {
    // A single number is a uniform scale.
    float uniform = 1;
    std::string ignored;
    // The single number is tried first and its error thrown away, since a failure only means the
    // vector form comes next. A scale of 2 becomes Vec3(2); if both reads fail, the vector's error
    // is reported.
    if (ReadJson(entry["scale"], uniform, ignored)) {
      out.scale = Vec3(uniform);
    } else if (!ReadJson(entry["scale"], out.scale, error)) {
      return Fail(where, "\"scale\": " + error + " (or one number)");
    }
  }
  return true;
}

// Array order is kept and matters: PrefabSpawner attaches the components and completes their
// creation in it. Two entries of the same type are both kept.
bool PrefabParser::ParseComponents(const json& list, PrefabNode& out, const std::string& where) {
  if (!list.is_array()) return Fail(where, "\"components\" must be an array, got " + JsonKind(list));
  for (const json& entry : list) {
    ComponentDef def;
    if (!ParseComponent(entry, def, where)) return false;
    out.components.push_back(std::move(def));
  }
  return true;
}

// Accepts "Label" or {"type": "Label", "enabled": false, "fields": {...}}. Both end in a registry
// lookup, and only the object form goes on to the optional keys.
bool PrefabParser::ParseComponent(const json& entry, ComponentDef& out, const std::string& where) {
  // A bare type name is a component with no fields set.
  const json* typeName = entry.is_string() ? &entry : nullptr;
  if (entry.is_object()) {
    for (auto& [key, value] : entry.items()) {
      if (!IsOneOf(key, {"type", "enabled", "fields"})) Warn(where, "unknown component key \"" + key + "\" ignored");
    }
    if (entry.contains("type")) typeName = &entry["type"];
  }
  // One test covers three cases: an entry that is neither string nor object, an object without
  // "type", and a "type" that is not a string. The get() below relies on it.
  if (!typeName || !typeName->is_string()) {
    return Fail(where,
                "a component entry is a type name or {\"type\": name, \"fields\": {...}}, got " + JsonKind(entry));
  }
  const std::string name = typeName->get<std::string>();
  out.type = ComponentRegistry::Find(name);
  // Refusing an unknown type here means that each definition this parser accepts has a non-null
  // type.
  if (!out.type) return Fail(where, "unknown component type \"" + name + "\"");
  if (!entry.is_object()) return true;
  std::string error;
  if (entry.contains("enabled") && !ReadJson(entry["enabled"], out.enabled, error)) {
    return Fail(where, name + " \"enabled\": " + error);
  }
  if (!entry.contains("fields")) return true;
  const json& fields = entry["fields"];
  if (!fields.is_object()) return Fail(where, name + " \"fields\" must be an object, got " + JsonKind(fields));
  const auto& bindings = out.type->fields();
  for (auto& [key, value] : fields.items()) {
    auto it =
        std::find_if(bindings.begin(), bindings.end(), [&key = key](const FieldBinding& b) { return b.name == key; });
    if (it == bindings.end()) {
      // A renamed or removed field should not sink every prefab that still names it.
      Warn(where, name + " has no field \"" + key + "\"; ignored");
      continue;
    }
    // As in ParseOverrides, the index into fields() is stored with the unread JSON value.
    out.fields.push_back({static_cast<std::size_t>(it - bindings.begin()), value});
  }
  return true;
}

// Serves both "children" and a scene's "roots". Entries are appended in file order, which becomes
// the order of creation.
bool PrefabParser::ParseChildren(const json& list, std::vector<PrefabNode>& out, const std::string& parentPath) {
  if (!list.is_array()) {
    return Fail(parentPath, std::string(scene_ && parentPath.empty() ? "\"roots\"" : "\"children\"") +
                                " must be an array, got " + JsonKind(list));
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    PrefabNode child;
    // The fallback for a plain entry without "name". A nested entry replaces it with its prefab
    // root's name.
    child.name = "Object";
    // Name the child in messages before its own "name" is known.
    std::string where = ChildPath(parentPath, "#" + std::to_string(i));
    // A look ahead for messages only, with the type checked because get() throws on a non-string.
    // Without a usable name or prefab, the third entry under "Panel" is reported as "Panel/#2".
    if (list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()) {
      where = ChildPath(parentPath, list[i]["name"].get<std::string>());
    } else if (list[i].is_object() && list[i].contains("prefab") && list[i]["prefab"].is_string()) {
      // A nested entry without a name is usually named after its prefab's file.
      where = ChildPath(parentPath, LastStep(list[i]["prefab"].get<std::string>()));
    }
    if (!ParseObject(list[i], child, where, /*isRoot=*/false)) return false;
    // Added only after the whole subtree was read, so a failed child never enters the list.
    out.push_back(std::move(child));
  }
  return true;
}

}  // namespace sf
