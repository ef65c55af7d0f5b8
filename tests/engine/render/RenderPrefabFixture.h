// A runtime over a temporary asset folder for the prefab tests of the drawing components: three
// fixture materials, and a writer for small prefab files.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::test {

/// A headless runtime whose asset root holds Materials/Road (a colour), Materials/Sky and
/// Materials/Spark (shaders); the folder goes when the test ends. The log stays off the console.
class RenderPrefabTest : public ::testing::Test {
 protected:
  RenderPrefabTest() {
    Write("Materials/Road.material", R"({"color": [0.2, 0.3, 0.4, 1]})");
    Write("Materials/Sky.material", R"({"shader": "Sky"})");
    Write("Materials/Spark.material", R"({"shader": "Particle"})");
  }

  /// Writes `text` to `relative` under the asset root (folders made as needed).
  void Write(const std::string& relative, const std::string& text) { folder_.Write("assets/" + relative, text); }

  /// Writes a prefab whose root holds one component of `type` with `fields` (a JSON object body).
  std::string WriteOneComponent(const std::string& name, const std::string& type, const std::string& fields) {
    Write("Prefabs/" + name + ".prefab",
          R"({"components": [{"type": ")" + type + R"(", "fields": {)" + fields + "}}]}");
    return "Prefabs/" + name;
  }

  AssetStore& assets() { return runtime.assets(); }

  QuietLog quiet_;  // the bad-value cases warn on purpose
  TempFolder folder_{"render-prefab"};
  Runtime runtime{TempRuntimeOptions(folder_, 7)};
};

}  // namespace sf::test
