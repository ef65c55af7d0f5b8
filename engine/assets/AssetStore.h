// AssetStore: the assets module's front door. It loads assets by path without extension
// ("Prefabs/UI/MainMenu") under the asset root, keeps what it loaded (one shared, immutable copy per
// type and path), completes asynchronous loads on later physics steps, and creates scene objects
// from prefabs and scenes.
//
// Every asset type names its file extension as `static constexpr const char* kExtension` and has a
// loader registered here: prefabs, scenes, materials, sprites and fonts register themselves when
// the store is made; other modules (animator controllers, audio clips) call RegisterLoader<T>.
//
// Loading never throws into the game: a missing, malformed or mistyped asset, or a path that leaves
// the asset root (absolute, "..", a symlink pointing outside), is a warning line and nullptr.
// Failures are not cached, so an asset written later loads on the next try.
//
// The runtime owns the one store (runtime().assets()). The prefab and scene file format, and which
// mistakes make a prefab load as nothing, are in engine/assets/PrefabFormat.md.
//
// Main thread only: loaders run on the main thread, inside Load or inside PumpAsync.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/assets/SpawnOptions.h"

namespace sf {

class Runtime;
class Prefab;
class SceneObject;
class Transform;
class PrefabInstances;

class AssetStore {
 public:
  /// A loader with its asset type erased: reads `file` (already checked to lie under the root).
  using ErasedLoader =
      std::function<std::shared_ptr<const void>(const std::filesystem::path& file, const std::string& assetPath)>;

  /// A store over the folder `root` (it may not exist yet), with the built-in loaders registered.
  AssetStore(Runtime& runtime, std::filesystem::path root);
  ~AssetStore();
  AssetStore(const AssetStore&) = delete;
  AssetStore& operator=(const AssetStore&) = delete;

  /// The folder asset paths are relative to.
  const std::filesystem::path& root() const { return root_; }
  /// The runtime whose scene instances go into.
  Runtime& runtime() const { return runtime_; }

  // --- loading ---
  /// Makes assets of type T (file extension T::kExtension) loadable; replaces an earlier loader.
  /// The loader returns nullptr after logging why when the file is unusable; it may throw, which
  /// the store turns into a warning.
  template <class T>
  void RegisterLoader(
      std::function<std::shared_ptr<T>(const std::filesystem::path& file, const std::string& assetPath)> loader) {
    RegisterErased(typeid(T), {T::kExtension},
                   [loader = std::move(loader)](const std::filesystem::path& file, const std::string& assetPath)
                       -> std::shared_ptr<const void> { return loader(file, assetPath); });
  }
  /// Like RegisterLoader, for a type whose files may have several extensions (tried in order).
  void RegisterErased(const std::type_info& type, std::vector<std::string> extensions, ErasedLoader loader);

  /// The asset at `path` (no extension), loaded now or taken from the cache; nullptr with a
  /// warning when it is missing, malformed, of another type or outside the asset root.
  template <class T>
  std::shared_ptr<const T> Load(const std::string& path) {
    return std::static_pointer_cast<const T>(LoadErased(typeid(T), path));
  }
  /// Load<T> with the type erased: `type` is typeid(T).
  std::shared_ptr<const void> LoadErased(const std::type_info& type, const std::string& path);

  /// Loads on a later physics step (never inside this call, never in the step that asks) and hands
  /// the result, or nullptr on failure, to `done` then, inside that step. The file is read at that
  /// point, on the main thread; what the game sees is the timing.
  template <class T>
  void LoadAsync(const std::string& path, std::function<void(std::shared_ptr<const T>)> done) {
    QueueAsync([this, path, done = std::move(done)] {
      auto asset = Load<T>(path);
      if (done) done(std::move(asset));
    });
  }
  /// Completes asynchronous loads that are due; called once per physics step.
  void PumpAsync();
  /// Asynchronous loads asked for and not yet completed.
  std::size_t pendingAsyncCount() const { return async_.size(); }

  /// The file of asset `path` with `extension` ("Textures/Road", ".png") when it exists under the
  /// root; nullopt (and no log line) otherwise. For modules that read files themselves.
  std::optional<std::filesystem::path> FileFor(const std::string& path, std::string_view extension) const;
  /// Forgets cached assets (those still held elsewhere stay alive there); the next loads re-read.
  void ClearCache() { cache_.clear(); }

  // --- scene objects from prefabs ---
  /// Creates an instance of prefab `prefabPath` under `parent` (a root when null). Nullptr with a
  /// warning when the prefab cannot be loaded.
  SceneObject* Spawn(const std::string& prefabPath, Transform* parent = nullptr);
  SceneObject* Spawn(const std::string& prefabPath, Transform* parent, const SpawnOptions& options);
  /// Creates an instance of a loaded prefab. Every object and component is made first, then the
  /// fields are set and references resolved, then each component's Created() runs. For a scene
  /// asset every top-level object is created under `parent` and the first is returned.
  SceneObject* Spawn(const Prefab& prefab, Transform* parent, const SpawnOptions& options = {});
  /// A copy of an object made from a prefab (the root of an instance, nested ones included): the
  /// prefab is instantiated again and the original's current name, tag, layer, local placement and
  /// active flags are copied onto the copy and onto its objects that came from the same definition.
  /// Field values changed at run time, components and objects added at run time are NOT copied.
  /// Nullptr with a warning for an object that was not made from a prefab.
  SceneObject* Clone(SceneObject& original, Transform* parent);
  /// Creates the objects of a scene asset as roots. False (with a warning) when it cannot.
  bool SpawnScene(const std::string& path);

 private:
  struct LoaderEntry {
    std::vector<std::string> extensions;
    ErasedLoader load;
  };
  struct AsyncRequest {
    std::uint64_t step;  // physics steps begun when it was asked for
    std::function<void()> complete;
  };
  using Key = std::pair<std::type_index, std::string>;

  void QueueAsync(std::function<void()> complete);
  void RegisterBuiltinLoaders();
  std::string DescribeMissing(const std::string& path, const LoaderEntry& entry) const;

  Runtime& runtime_;
  std::filesystem::path root_;
  std::map<std::type_index, LoaderEntry> loaders_;
  std::map<Key, std::shared_ptr<const void>> cache_;
  std::set<Key> loading_;  // in progress, to catch a prefab that nests itself
  std::vector<AsyncRequest> async_;
  std::unique_ptr<PrefabInstances> instances_;
};

}  // namespace sf
