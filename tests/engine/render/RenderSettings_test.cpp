// A runtime's render settings: one holder made on first use or the scene's own, gone with its
// object, one per runtime.
#include "engine/render/RenderSettings.h"

#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Drives RenderSettings::Of through real runtimes and tells holders apart by address, by the sky
// path they carry and by the scene's object count. The helper here makes a material with nothing
// set but its path, which marks the holder it is given to. Each test declares its temporary folder
// before its runtime, so the folder is destroyed after the runtime that uses it.
std::shared_ptr<const Material> Sky(const char* path) {
  auto m = std::make_shared<Material>();
  m->path = path;
  return m;
}

TEST(RenderSettings, OfMakesOneHiddenHolderAndKeepsIt) {
  test::TempFolder folder{"render"};
  Runtime runtime{test::TempRuntimeOptions(folder, 7)};
  RenderSettings& settings = RenderSettings::Of(runtime);
  settings.SetSkyMaterial(Sky("Materials/SkyDay"));
  settings.SetAmbientColor({0.2f, 0.2f, 0.3f, 1});
  runtime.RunFrames(2);

  RenderSettings& again = RenderSettings::Of(runtime);
  EXPECT_EQ(&again, &settings);
  // Stops the test here on a null material, because the next line dereferences it.
  ASSERT_NE(again.skyMaterial, nullptr);
  EXPECT_EQ(again.skyMaterial->path, "Materials/SkyDay");
  EXPECT_EQ(again.ambientColor, (Color{0.2f, 0.2f, 0.3f, 1}));
  // The holder is the only object in the scene, so the second call added none.
  EXPECT_EQ(runtime.scene().objectCount(), 1u);
  EXPECT_TRUE(settings.object().hiddenInHierarchy());
  EXPECT_EQ(settings.object().name(), RenderSettings::kObjectName);
}

TEST(RenderSettings, TheScenesOwnSettingsAreFoundEvenOnAHiddenObject) {
  test::TempFolder folder{"render"};
  Runtime runtime{test::TempRuntimeOptions(folder, 7)};
  SceneObject& lighting = runtime.scene().CreateObject("Lighting");
  lighting.SetShown(false);
  auto* placed = lighting.Attach<RenderSettings>();
  placed->skyMaterial = Sky("Materials/SkyNight");
  EXPECT_EQ(&RenderSettings::Of(runtime), placed);
  // A count of one shows that Of returned the placed component without also making a hidden holder
  // beside it.
  EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST(RenderSettings, SettingsGoWithTheirObjectAndStartOverAtDefaults) {
  test::TempFolder folder{"render"};
  Runtime runtime{test::TempRuntimeOptions(folder, 7)};
  RenderSettings& first = RenderSettings::Of(runtime);
  first.SetSkyMaterial(Sky("Materials/SkyDay"));
  runtime.scene().Destroy(&first.object());
  // Once destruction is asked for the old settings are not handed out again, even this frame.
  RenderSettings& fresh = RenderSettings::Of(runtime);
  EXPECT_NE(&fresh, &first);
  EXPECT_EQ(fresh.skyMaterial, nullptr);
  // The frame lets the requested destruction finish, which leaves the fresh holder as the one
  // object counted below.
  runtime.RunFrame();
  EXPECT_EQ(&RenderSettings::Of(runtime), &fresh);
  EXPECT_EQ(runtime.scene().objectCount(), 1u);
}

TEST(RenderSettings, EachRuntimeHasItsOwn) {
  test::TempFolder aFolder{"render"};
  Runtime a{test::TempRuntimeOptions(aFolder, 7)};
  test::TempFolder bFolder{"render"};
  Runtime b{test::TempRuntimeOptions(bFolder, 8)};
  RenderSettings::Of(a).SetSkyMaterial(Sky("Materials/A"));
  // Reading b after writing to a would show a's sky here if the two shared a holder.
  EXPECT_EQ(RenderSettings::Of(b).skyMaterial, nullptr);
  ASSERT_NE(RenderSettings::Of(a).skyMaterial, nullptr);
  EXPECT_EQ(RenderSettings::Of(a).skyMaterial->path, "Materials/A");
  EXPECT_EQ(&RenderSettings::Of(a).runtime(), &a);
}

}  // namespace
}  // namespace sf
