// PrefabParser: turns the JSON of a ".prefab" or ".scene" file into a Prefab definition, loading
// the prefabs it nests through the store. It checks the shape of everything (keys, placement
// values, component type names, field names, and the objects, components and fields a nested
// entry's field overrides name) but not field values or references: PrefabChecker does that once
// the whole tree is known. The format is in engine/assets/PrefabFormat.md.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

#include "engine/assets/Prefab.h"

namespace sf {

class AssetStore;

class PrefabParser {
 public:
  /// `assetPath` names the file in warnings ("prefab Prefabs/UI/Menu").
  PrefabParser(AssetStore& store, std::string assetPath, bool scene);

  /// Reads the whole document into `out`. False after a warning naming what is wrong and where.
  bool Parse(const nlohmann::json& document, Prefab& out);

 private:
  bool ParseObject(const nlohmann::json& entry, PrefabNode& out, const std::string& where, bool isRoot);
  bool ParseNested(const nlohmann::json& entry, PrefabNode& out, const std::string& where);
  bool ParseOverrides(const nlohmann::json& fields, PrefabNode& out, const std::string& where);
  bool ParseCommon(const nlohmann::json& entry, PrefabNode& out, const std::string& where);
  bool ParseComponents(const nlohmann::json& list, PrefabNode& out, const std::string& where);
  bool ParseComponent(const nlohmann::json& entry, ComponentDef& out, const std::string& where);
  bool ParseChildren(const nlohmann::json& list, std::vector<PrefabNode>& out, const std::string& parentPath);
  bool Fail(const std::string& where, const std::string& why) const;
  void Warn(const std::string& where, const std::string& why) const;

  AssetStore& store_;
  std::string assetPath_;
  bool scene_;
};

/// The path of a child named `name` under the object at `parentPath` ("" for the root).
std::string ChildPath(const std::string& parentPath, const std::string& name);

}  // namespace sf
