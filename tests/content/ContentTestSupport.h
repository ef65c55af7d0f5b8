// Shared by the content tests: a runtime over the game's real asset folder with every component
// type registered, the shared log recorder, and a walk over the asset files.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "game/GameComponents.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// The game's asset folder in the source tree.
inline std::filesystem::path AssetRoot() { return SourceAssets(); }

/// One asset file: its asset path (no extension) and its extension.
struct AssetFile {
  std::string path;
  std::string extension;
};

/// Every file under the asset folder, sorted by path.
inline std::vector<AssetFile> AllAssetFiles() {
  std::vector<AssetFile> files;
  const auto root = AssetRoot();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    auto relative = std::filesystem::relative(entry.path(), root);
    AssetFile file;
    file.extension = relative.extension().string();
    file.path = relative.replace_extension().generic_string();
    files.push_back(file);
  }
  std::sort(files.begin(), files.end(), [](const AssetFile& a, const AssetFile& b) { return a.path < b.path; });
  return files;
}

/// A headless runtime over the real assets, its data in a fresh temporary folder.
class ContentFixture : public ::testing::Test {
 protected:
  ContentFixture() {
    // The remote values a fresh install fetches; without the file the analytics service warns.
    folder_.Write("data/remote_config.json", R"({"inter_playCount": "3", "banner_on": "true"})");
    RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = AssetRoot();
    options.dataDir = folder_ / "data";
    runtime_ = std::make_unique<sf::Runtime>(options);
    runtime_->RegisterScene(0, "Scenes/Boot");
    runtime_->RegisterScene(1, "Scenes/Play");
  }
  ~ContentFixture() override { runtime_.reset(); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::AssetStore& assets() { return runtime_->assets(); }
  sf::Scene& scene() { return runtime_->scene(); }

  /// Removes every object of the scene at once, so the next check starts from nothing.
  void ClearScene() {
    while (!scene().roots().empty()) scene().DestroyNow(&scene().roots().front()->object());
  }

  LogRecorder warnings_;

 private:
  TempFolder folder_{"content"};
  std::unique_ptr<sf::Runtime> runtime_;
};

/// The first component of `object` registered under `typeName`, or nullptr.
inline sf::Component* ComponentNamed(const sf::SceneObject& object, std::string_view typeName) {
  for (const auto& component : object.components()) {
    if (component->type().name() == typeName) return component.get();
  }
  return nullptr;
}

/// Every object of the subtree of `root` (itself included, hidden ones too) carrying `typeName`.
inline std::vector<sf::SceneObject*> ObjectsWith(sf::SceneObject& root, std::string_view typeName) {
  std::vector<sf::SceneObject*> found;
  root.VisitSubtree(/*includeInactive=*/true, [&](sf::SceneObject& o) {
    if (ComponentNamed(o, typeName)) found.push_back(&o);
    return true;
  });
  return found;
}

}  // namespace squadfire::test
