// Paths inside a prefab: the names of objects from the prefab's root down, separated by '/'
// ("Panel/Button"). "" or "." is the root itself; in a scene a path starts with a root's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sf {

struct PrefabNode;

/// Splits `path` into its steps ("." steps dropped). False with `error` for an empty step ("a//b").
bool SplitPrefabPath(std::string_view path, std::vector<std::string_view>& steps, std::string& error);

/// The node reached from `from` by `steps` (through nested instances too), or nullptr. A step
/// takes the first child of that name.
const PrefabNode* FindPrefabNode(const PrefabNode& from, const std::vector<std::string_view>& steps);

}  // namespace sf
