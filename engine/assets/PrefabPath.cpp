/*
 * Splits paths into name steps and follows them down a prefab definition. The steps are views into
 * the caller's path, which must outlive them.
 */
#include "engine/assets/PrefabPath.h"

#include <algorithm>

#include "engine/assets/Prefab.h"

namespace sf {

bool SplitPrefabPath(std::string_view path, std::vector<std::string_view>& steps, std::string& error) {
  steps.clear();
  if (path.empty() || path == ".") return true;
  std::size_t start = 0;
  while (start <= path.size()) {
    // Without a further slash, min() turns npos into the size, so `start` becomes size + 1 and the
    // loop ends. "a/" still gets a last, empty step and fails.
    const std::size_t slash = std::min(path.find('/', start), path.size());
    const std::string_view step = path.substr(start, slash - start);
    start = slash + 1;
    if (step.empty()) {
      error = "the path \"" + std::string(path) + "\" has an empty step";
      return false;
    }
    if (step != ".") steps.push_back(step);
  }
  return true;
}

const PrefabNode* FindPrefabNode(const PrefabNode& from, const std::vector<std::string_view>& steps) {
  const PrefabNode* at = &from;
  for (std::string_view step : steps) {
    const PrefabNode* next = nullptr;
    for (const PrefabNode& child : at->EffectiveChildren()) {
      if (child.name == step) {
        next = &child;
        break;
      }
    }
    if (!next) return nullptr;
    at = next;
  }
  return at;
}

}  // namespace sf
