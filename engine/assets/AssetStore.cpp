/*
 * Loads assets through a table of loaders keyed by type, caches the results, and builds scene
 * objects from them. A load normalises the path, looks in the cache, locates the file and runs the
 * loader, which may call back into the store for the assets it needs; the set of loads in progress
 * stops cycles and runaway nesting. Asynchronous requests wait in a queue and run as ordinary
 * loads when pumped on a later physics step. Spawning by path loads first, then hands the asset to
 * a spawner.
 */
#include "engine/assets/AssetStore.h"

#include <algorithm>

#include "engine/assets/AssetLoaders.h"
#include "engine/assets/AssetPath.h"
#include "engine/assets/Font.h"
#include "engine/assets/Material.h"
#include "engine/assets/PrefabInstances.h"
#include "engine/assets/PrefabSpawner.h"
#include "engine/assets/SceneAsset.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"

namespace sf {

namespace {

// The kind of asset an extension holds, for messages (".material" is "material").
std::string KindOf(const std::string& extension) { return extension.empty() ? "asset" : extension.substr(1); }

// The strict comparison keeps a path that is nothing but the extension whole: ".prefab" is 7
// characters, not more than 7, so it is not cut down to an empty path.
bool EndsWith(const std::string& text, const std::string& end) {
  return text.size() > end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

AssetStore::AssetStore(Runtime& runtime, std::filesystem::path root)
    : runtime_(runtime), root_(std::move(root)), instances_(std::make_unique<PrefabInstances>()) {
  RegisterBuiltinLoaders();
}

// Defined here because the header only forward-declares PrefabInstances, and the unique_ptr needs
// the complete type to delete it.
AssetStore::~AssetStore() = default;

// Loaders that need the store capture this, which stays valid because the store cannot be copied.
void AssetStore::RegisterBuiltinLoaders() {
  RegisterLoader<Prefab>(
      [this](const std::filesystem::path& file, const std::string& path) { return LoadPrefabFile(*this, file, path); });
  RegisterLoader<SceneAsset>(
      [this](const std::filesystem::path& file, const std::string& path) { return LoadSceneFile(*this, file, path); });
  RegisterLoader<Material>([this](const std::filesystem::path& file, const std::string& path) {
    return LoadMaterialFile(*this, file, path);
  });
  RegisterLoader<Font>(&LoadFontFile);
  // A ".sprite" file wins over a texture of the same name.
  RegisterErased(typeid(Sprite), {Sprite::kExtension, Sprite::kImageExtension},
                 [this](const std::filesystem::path& file, const std::string& path) -> std::shared_ptr<const void> {
                   return LoadSpriteFile(*this, file, path);
                 });
}

// The list must not be empty: LoadErased and DescribeMissing take its first extension to name the
// kind of asset in messages. Its order is the order in which files are looked for.
void AssetStore::RegisterErased(const std::type_info& type, std::vector<std::string> extensions, ErasedLoader loader) {
  loaders_[std::type_index(type)] = LoaderEntry{std::move(extensions), std::move(loader)};
}

std::shared_ptr<const void> AssetStore::LoadErased(const std::type_info& type, const std::string& path) {
  auto found = loaders_.find(std::type_index(type));
  if (found == loaders_.end()) {
    Log::Warning("asset \"" + path + "\" not loaded: no loader is registered for its type (" +
                 detail::DemangledName(type) + ")");
    return nullptr;
  }
  const LoaderEntry& entry = found->second;
  const std::string& mainExtension = entry.extensions.front();
  // "Prefabs/Coin.prefab" is taken as "Prefabs/Coin".
  std::string bare = path;
  for (const std::string& extension : entry.extensions) {
    if (EndsWith(bare, extension)) bare.resize(bare.size() - extension.size());
  }
  std::string error;
  const auto normalised = NormaliseAssetPath(bare, error);
  if (!normalised) {
    Log::Warning(KindOf(mainExtension) + " asset refused: " + error);
    return nullptr;
  }
  // The key uses the normalised spelling, so "a//b" and "a/b" share one cached copy, and includes
  // the type, so one path can hold assets of different types.
  const Key key{std::type_index(type), *normalised};
  if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;
  if (loading_.count(key)) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" is needed by itself while it loads (a cycle)");
    return nullptr;
  }
  // Each asset that needs another loads it inside its own load; a chain this long is no design.
  constexpr std::size_t kMostNestedLoads = 32;
  // A nested load adds its key while the outer ones are still in the set, so its size is the
  // current depth. With 32 loads in progress, a 33rd is refused.
  if (loading_.size() >= kMostNestedLoads) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" refused: assets nest more than " +
                 std::to_string(kMostNestedLoads) + " deep");
    return nullptr;
  }
  AssetFile file;
  for (const std::string& extension : entry.extensions) {
    file = LocateAssetFile(root_, *normalised, extension);
    // Only a missing file moves on to the next extension. One that is outside the root or
    // unreadable ends the search, so its own fault is reported instead of being hidden by a later
    // match.
    if (file.status != AssetFile::Status::Missing) break;
  }
  if (file.status == AssetFile::Status::Outside) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised +
                 "\" refused: its file is a link to a place outside the asset root");
    return nullptr;
  }
  if (file.status == AssetFile::Status::Unreadable) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" could not be read: " + file.error);
    return nullptr;
  }
  if (file.status == AssetFile::Status::Missing) {
    Log::Warning(DescribeMissing(*normalised, entry));
    return nullptr;
  }

  // The key must be erased however the loader ends, or later loads of this asset would be refused
  // as a cycle. Both catch blocks therefore fall through to the erase.
  loading_.insert(key);
  std::shared_ptr<const void> asset;
  try {
    asset = entry.load(file.file, *normalised);
  } catch (const std::exception& e) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" failed to load: " + e.what());
  } catch (...) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" failed to load");
  }
  loading_.erase(key);
  // Reached both when the loader returned null and when it threw; nothing is cached, so the next
  // call tries again.
  if (!asset) {
    Log::Warning(KindOf(mainExtension) + " \"" + *normalised + "\" could not be loaded from " +
                 file.file.filename().string());
    return nullptr;
  }
  cache_[key] = asset;
  return asset;
}

std::string AssetStore::DescribeMissing(const std::string& path, const LoaderEntry& entry) const {
  std::string message = KindOf(entry.extensions.front()) + " \"" + path + "\" is missing (no " + path;
  for (std::size_t i = 0; i < entry.extensions.size(); ++i) {
    message += (i ? " or " : "") + entry.extensions[i];
  }
  message += " under the asset root)";
  // A file of the same name with another asset type's extension usually means a mistyped load.
  for (auto& [type, other] : loaders_) {
    for (const std::string& extension : other.extensions) {
      // Extensions of the requested type were already tried by the caller, so only those of other
      // types can give a hint.
      if (std::find(entry.extensions.begin(), entry.extensions.end(), extension) != entry.extensions.end()) continue;
      if (LocateAssetFile(root_, path, extension).status == AssetFile::Status::Found) {
        return message + "; " + path + extension + " exists, but it is a " + KindOf(extension) + ", not a " +
               KindOf(entry.extensions.front());
      }
    }
  }
  return message;
}

// Unlike LoadErased, this does not strip an extension from the path, and it drops the error text
// because callers get no log line.
std::optional<std::filesystem::path> AssetStore::FileFor(const std::string& path, std::string_view extension) const {
  std::string error;
  const auto normalised = NormaliseAssetPath(path, error);
  if (!normalised) return std::nullopt;
  AssetFile file = LocateAssetFile(root_, *normalised, extension);
  if (file.status != AssetFile::Status::Found) return std::nullopt;
  return file.file;
}

// --- asynchronous loads ---

void AssetStore::QueueAsync(std::function<void()> complete) {
  // The request is stamped with the current step count, which PumpAsync compares with the count at
  // pumping time: one queued at step 7 stays queued at 7 and runs at 8.
  async_.push_back(AsyncRequest{runtime_.clock().physicsSteps(), std::move(complete)});
}

void AssetStore::PumpAsync() {
  // Only requests from before this step are due: one asked for inside this step (a PhysicsStep()
  // hook, or a completion below) waits for the next, so no load ever completes in its own step.
  const std::uint64_t step = runtime_.clock().physicsSteps();
  std::vector<AsyncRequest> due;
  std::vector<AsyncRequest> later;
  for (AsyncRequest& request : async_) (request.step < step ? due : later).push_back(std::move(request));
  // The queue is replaced before any completion runs, because a completion may queue another load.
  // That request then joins the waiting ones without disturbing the loop over the due ones.
  async_ = std::move(later);
  for (AsyncRequest& request : due) request.complete();
}

// --- instances ---

SceneObject* AssetStore::Spawn(const std::string& prefabPath, Transform* parent) {
  return Spawn(prefabPath, parent, SpawnOptions{});
}

SceneObject* AssetStore::Spawn(const std::string& prefabPath, Transform* parent, const SpawnOptions& options) {
  auto prefab = Load<Prefab>(prefabPath);
  if (!prefab) return nullptr;
  return Spawn(*prefab, parent, options);
}

// The other Spawn overloads end here. Each call makes its own spawner, but all of them receive the
// store's single PrefabInstances. Only the first top-level object is returned, or null when there
// is none.
SceneObject* AssetStore::Spawn(const Prefab& prefab, Transform* parent, const SpawnOptions& options) {
  PrefabSpawner spawner(*this, runtime_.scene(), instances_.get());
  auto tops = spawner.Run(prefab, parent, options);
  return tops.empty() ? nullptr : tops.front();
}

bool AssetStore::SpawnScene(const std::string& path) {
  auto scene = Load<SceneAsset>(path);
  if (!scene) return false;
  PrefabSpawner spawner(*this, runtime_.scene(), instances_.get());
  // The null parent makes the scene's objects roots. The result of the run is not examined, so
  // true means that the scene asset loaded.
  spawner.Run(*scene, nullptr, SpawnOptions{});
  return true;
}

}  // namespace sf
