// The game's own screens, from the shipped assets, drawn with the shipped font: each one puts ink
// on the screen and needs nothing the renderer cannot find (no missing font, sprite or glyph).
#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "game/GameComponents.h"
#include "tests/engine/render/gl/UiRenderFixture.h"

namespace sf::test {
namespace {

class UiShippedScreens : public UiRenderFixture {
 protected:
  UiShippedScreens() { UseShippedAssets(); }
};

TEST_F(UiShippedScreens, EveryScreenDrawsWithoutARendererComplaint) {
  squadfire::RegisterGameComponents();
  const char* screens[] = {"Loading", "MainMenu", "Gameplay", "Tutorial", "Shop",      "Settings",
                           "Revive",  "Win",      "Lose",     "Leave",    "Transition"};
  for (const char* name : screens) {
    SCOPED_TRACE(name);
    SceneObject* screen = runtime().assets().Spawn(std::string("Prefabs/UI/") + name, &canvasObject_->transform());
    ASSERT_NE(screen, nullptr);
    screen->SetShown(true);
    dumpTag_ = std::string(".") + name;
    Draw();
    // The transition's cover starts clear: it fades in when a transition runs.
    if (std::string(name) != "Transition") {
      EXPECT_GT(CountLitEverywhere(), 1000);
    }
    for (const auto& line : problems()) {
      EXPECT_EQ(line.find("ui renderer"), std::string::npos) << line;
    }
    screen->SetShown(false);
  }
}

}  // namespace
}  // namespace sf::test
