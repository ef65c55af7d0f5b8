// Prefab and scene files: JSON, then definition, then checks; any failure is an empty result.
#include "engine/assets/AssetLoaders.h"
#include "engine/assets/JsonValues.h"
#include "engine/assets/PrefabChecker.h"
#include "engine/assets/PrefabParser.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

// Shared by both kinds of file. The order matters: the parser fills the tree from the JSON, and
// CheckPrefab then walks that tree to resolve references, so it runs only if parsing succeeded.
template <class T>
std::shared_ptr<T> LoadDefinition(AssetStore& store, const std::filesystem::path& file, const std::string& assetPath,
                                  bool scene) {
  const char* kind = scene ? "scene " : "prefab ";
  nlohmann::json document;
  std::string error;
  if (!ParseJsonFile(file, document, error)) {
    // The reader's message does not say which file it was, so the kind and asset path go in front,
    // as in "prefab Enemies/Tank cannot be read".
    Log::Warning(kind + assetPath + " " + error);
    return nullptr;
  }
  auto prefab = std::make_shared<T>();
  PrefabParser parser(store, assetPath, scene);
  if (!parser.Parse(document, *prefab) || !CheckPrefab(store, *prefab)) return nullptr;
  return prefab;
}

}  // namespace

std::shared_ptr<Prefab> LoadPrefabFile(AssetStore& store, const std::filesystem::path& file,
                                       const std::string& assetPath) {
  return LoadDefinition<Prefab>(store, file, assetPath, /*scene=*/false);
}

// The type and the flag have to agree: SceneAsset goes with true here, Prefab with false above.
std::shared_ptr<SceneAsset> LoadSceneFile(AssetStore& store, const std::filesystem::path& file,
                                          const std::string& assetPath) {
  return LoadDefinition<SceneAsset>(store, file, assetPath, /*scene=*/true);
}

}  // namespace sf
