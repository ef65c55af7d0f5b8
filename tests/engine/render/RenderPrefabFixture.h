// A runtime over a temporary asset folder for the prefab tests of the drawing components: three
// fixture materials, and a writer for small prefab files.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "tests/engine/render/RenderTestSupport.h"

namespace sf::test {

/// A headless runtime whose asset root holds Materials/Road (a colour), Materials/Sky and
/// Materials/Spark (shaders); the folder goes when the test ends.
class RenderPrefabTest : public ::testing::Test {
 protected:
  RenderPrefabTest() {
    Log::SetEcho(false);  // the bad-value cases warn on purpose
    Write("Materials/Road.material", R"({"color": [0.2, 0.3, 0.4, 1]})");
    Write("Materials/Sky.material", R"({"shader": "Sky"})");
    Write("Materials/Spark.material", R"({"shader": "Particle"})");
  }
  ~RenderPrefabTest() override {
    Log::SetEcho(true);
    std::error_code ec;
    std::filesystem::remove_all(options_.dataDir, ec);
  }

  /// Writes `text` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& text) {
    const auto file = options_.assetRoot / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

  /// Writes a prefab whose root holds one component of `type` with `fields` (a JSON object body).
  std::string WriteOneComponent(const std::string& name, const std::string& type, const std::string& fields) {
    Write("Prefabs/" + name + ".prefab",
          R"({"components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}");
    return "Prefabs/" + name;
  }

  AssetStore& assets() { return runtime.assets(); }

  RuntimeOptions options_ = test::RenderOptions();
  Runtime runtime{options_};
};

}  // namespace sf::test
