// Widgets made from a prefab: designer-set fields arrive, are checked, and wire up as in code.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Writes a prefab file into the runtime's asset folder, spawns it under the canvas and inspects
// the widgets that come out. One panel carries usable and unusable field values together, so the
// test checks the warnings first, then the layout, the text, the toggle group and the slider built
// from the same spawn.
struct WidgetPrefab : test::UiFixture {
  SceneObject* Make(const std::string& json) {
    const auto dir = runtime.options().assetRoot / "Prefabs" / "UI";
    std::filesystem::create_directories(dir);
    // The temporary stream closes at the end of this statement, which flushes the text to disk
    // before the spawn below reads it.
    std::ofstream(dir / "Panel.prefab") << json;
    runtime.assets().ClearCache();
    return runtime.assets().Spawn("Prefabs/UI/Panel", &canvasObject.transform());
  }
};

TEST_F(WidgetPrefab, FieldsLayOutAndWireTheWidgets) {
  // Recording has to begin before the spawn, because the warnings about bad fields are logged
  // while the prefab is being made.
  test::LogRecorder log;
  SceneObject* panel = Make(R"({
    "name": "Panel",
    "components": [
      { "type": "WidgetRect", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                             "offset": [0, -20], "size": [0, 300] } },
      { "type": "ToggleGroup" } ],
    "children": [
      { "name": "Reward", "components": [
          "WidgetRect",
          { "type": "Text", "fields": { "text": "+75 <sprite=2>", "fontSize": -3, "alignment": 42 } } ] },
      { "name": "Music", "components": [
          "WidgetRect", "Image",
          { "type": "Toggle", "fields": { "isOn": true, "group": { "ref": "", "component": "ToggleGroup" } } } ] },
      { "name": "Sound", "components": [
          "WidgetRect", "Image",
          { "type": "Toggle", "fields": { "isOn": true, "group": { "ref": "" }, "graphic": { "ref": "Sound/Check" } } } ],
        "children": [ { "name": "Check", "components": ["WidgetRect", "Image"] } ] },
      { "name": "Volume", "components": [
          "WidgetRect",
          { "type": "Slider", "fields": { "minValue": 10, "maxValue": 0, "wholeNumbers": true, "value": 3.6,
                                          "fillImage": { "ref": "Volume/Fill" } } } ],
        "children": [ { "name": "Fill", "components": ["WidgetRect", { "type": "Image", "fields": { "fillDirection": 1 } }] } ] }
    ]
  })");
  ASSERT_NE(panel, nullptr);
  // Unusable designer values are warnings and safe defaults.
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "font size"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "alignment 42"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "swapped"));

  // The panel hangs from the top edge by its top pivot: the top is 1920 - 20 = 1900, the bottom
  // 1900 - 300 = 1600. Its anchors span the full width and the size adds 0, which leaves 1080.
  const Rect r = panel->Get<WidgetRect>()->canvasRect();
  EXPECT_NEAR(r.max.y, 1900, 1e-3f);
  EXPECT_NEAR(r.min.y, 1600, 1e-3f);
  EXPECT_NEAR(r.width(), 1080, 1e-3f);

  Text* reward = panel->transform().Find("Reward")->object().Get<Text>();
  // The sprite tag is markup and drops out of the plain text, but the space before it stays.
  EXPECT_EQ(reward->plainText(), "+75 ");
  EXPECT_EQ(reward->fontSize(), Text::kDefaultFontSize);
  EXPECT_EQ(reward->alignment(), TextAlignment::Center);

  auto* group = panel->Get<ToggleGroup>();
  Toggle* music = panel->transform().Find("Music")->object().Get<Toggle>();
  Toggle* sound = panel->transform().Find("Sound")->object().Get<Toggle>();
  // The toggles are listed in the order of the prefab's children, Music before Sound.
  EXPECT_EQ(group->toggles(), (std::vector<Toggle*>{music, sound}));
  EXPECT_FALSE(music->isOn());  // both came on; the group keeps one
  EXPECT_TRUE(sound->isOn());
  EXPECT_TRUE(sound->graphic()->enabled());
  // Shows that the references still work after loading: turning Music on must reach Sound through
  // the group, and the check mark through Sound.
  music->SetIsOn(true);
  EXPECT_FALSE(sound->isOn());
  EXPECT_FALSE(sound->graphic()->enabled());

  Slider* volume = panel->transform().Find("Volume")->object().Get<Slider>();
  EXPECT_EQ(volume->minValue(), 0);
  EXPECT_EQ(volume->maxValue(), 10);
  // The limits 10 and 0 were swapped to 0 and 10, and 3.6 became 4 because the slider takes whole
  // numbers. The fill is then (4 - 0) / (10 - 0) = 0.4.
  EXPECT_EQ(volume->value(), 4);
  EXPECT_FLOAT_EQ(volume->fillImage()->fill(), 0.4f);
  EXPECT_EQ(volume->fillImage()->fillDirection(), FillDirection::LeftToRight);
}

}  // namespace
}  // namespace sf
