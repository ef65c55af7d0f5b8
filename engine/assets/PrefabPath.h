// Paths inside a prefab: the names of objects from the prefab's root down, separated by '/'
// ("Panel/Button"). "" or "." is the root itself; in a scene a path starts with a root's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// Splits `path` into its steps ("." steps dropped). False with `error` for an empty step ("a//b").
bool SplitPrefabPath(std::string_view path, std::vector<std::string_view>& steps, std::string& error);

}  // namespace sf
