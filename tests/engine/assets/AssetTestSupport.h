// Shared by the assets tests: a runtime over a temporary asset folder the test fills with small
// fixture files, and the component types the fixture prefabs name.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace sf::test {

inline std::vector<std::string>& Events();

/// A runtime whose asset root is a fresh temporary folder.
class AssetFixture : public ::testing::Test {
 protected:
  AssetFixture() {
    RuntimeOptions options;
    options.assetRoot = root();
    options.dataDir = folder_ / "data";
    runtime_ = std::make_unique<Runtime>(options);
    Events().clear();
  }
  ~AssetFixture() override { runtime_.reset(); }

  /// Writes `text` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& text) { WriteFile(root() / relative, text); }
  static void WriteAt(const std::filesystem::path& file, const std::string& text) { WriteFile(file, text); }

  Runtime& runtime() { return *runtime_; }
  AssetStore& assets() { return runtime_->assets(); }
  Scene& scene() { return runtime_->scene(); }
  std::filesystem::path root() const { return folder_ / "assets"; }
  const std::filesystem::path& dir() const { return folder_.path(); }

 private:
  // The tests feed broken files on purpose; their warnings go to recorders, not the console.
  QuietLog quiet_;
  TempFolder folder_{"assets"};
  std::unique_ptr<Runtime> runtime_;
};

/// What the test components saw, in order ("Created Marker 7", "Shown Marker 7").
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

/// A component with an id, to find and to refer to.
struct Marker : Component {
  int id = 0;
  Ref<Transform> link;
  int created = 0;
  static void Describe(ComponentType& t) {
    AddField(t, "id", &Marker::id);
    AddField(t, "link", &Marker::link);
  }
  void Created() override {
    ++created;
    Events().push_back("Created Marker " + std::to_string(id));
  }
  void Shown() override { Events().push_back("Shown Marker " + std::to_string(id)); }
};

/// Another kind of component, to refer to with the wrong kind.
struct Other : Component {};

/// Registers the test components (idempotent).
inline void RegisterTestComponents() {
  ComponentRegistry::Register<Marker>("Marker");
  ComponentRegistry::Register<Other>("Other");
}

}  // namespace sf::test
