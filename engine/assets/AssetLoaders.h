// The loaders of the asset types the assets module owns. AssetStore registers them when it is
// made; each reads one file, logs why it cannot use it, and returns nullptr then.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sf {

class AssetStore;
class Prefab;
class SceneAsset;
struct Material;
struct Sprite;
struct Font;

/// A ".prefab" file: parsed, nested prefabs loaded, fields and references checked.
std::shared_ptr<Prefab> LoadPrefabFile(AssetStore& store, const std::filesystem::path& file,
                                       const std::string& assetPath);
/// A ".scene" file: like a prefab, with a list of roots.
std::shared_ptr<SceneAsset> LoadSceneFile(AssetStore& store, const std::filesystem::path& file,
                                          const std::string& assetPath);
/// A ".material" file.
std::shared_ptr<Material> LoadMaterialFile(AssetStore& store, const std::filesystem::path& file,
                                           const std::string& assetPath);
/// A ".sprite" file, or a ".png" taken as a sprite of the whole texture.
std::shared_ptr<Sprite> LoadSpriteFile(AssetStore& store, const std::filesystem::path& file,
                                       const std::string& assetPath);
/// A ".ttf" file, kept as bytes.
std::shared_ptr<Font> LoadFontFile(const std::filesystem::path& file, const std::string& assetPath);

}  // namespace sf
