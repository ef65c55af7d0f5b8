// The two screens on a bare runtime: with no level and no widgets they neither crash nor lose a
// purchase, since a broken screen asset must not take the game down.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UIMenu.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {
namespace {

struct ScreensAlone : ::testing::Test {
  TempFolder dir{"screens-alone"};
  sf::Runtime runtime{TempRuntimeOptions(dir)};
};

// Here the managers are made on first use, with a new profile (100 coins, the tutorial due).
TEST_F(ScreensAlone, AMenuWithoutWidgetsOrLevelStillAnswersItsButtons) {
  RegisterGameComponents();
  auto* menu = runtime.scene().CreateObject("MainMenu").Attach<UIMenu>();
  runtime.RunFrames(2);
  menu->EnableUI();
  GameManager::Instance()->SetMoney(1000);
  menu->UpgradeAlly();
  menu->UpgradeHP();
  menu->UpgradeCoin();
  menu->Play();
  runtime.RunFrames(2);
  EXPECT_EQ(runtime.services().localVibration().pulses().size(), 4u);
  EXPECT_EQ(GameManager::Instance()->Money(), 250);
  EXPECT_EQ(GameManager::Instance()->UpgradeAlly(), 2) << "bought with no squad to give the soldier to";
  EXPECT_EQ(GameManager::Instance()->UpgradeHP(), 2);
  EXPECT_EQ(runtime.trace().Events("analytics").at(0)["name"], "Level1");
}

TEST_F(ScreensAlone, AHudWithoutWidgetsOrLevelHoldsForTheTutorialAndLeavesWithAWarning) {
  RegisterGameComponents();
  auto* hud = runtime.scene().CreateObject("Gameplay").Attach<UIGameplay>();
  hud->EnableUI();
  EXPECT_FALSE(GameManager::Instance()->IsGameplay());
  hud->Home();
  EXPECT_TRUE(runtime.services().localVibration().pulses().empty()) << "home needs play running";
  hud->CloseTutorial();
  EXPECT_TRUE(GameManager::Instance()->IsGameplay());
  LogRecorder log;
  hud->Home();
  runtime.RunFrames(3);
  EXPECT_EQ(runtime.services().localVibration().pulses().size(), 1u);
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "transition"));
}

TEST_F(ScreensAlone, ButtonsSetAfterCreationAreWiredBeforeTheFirstFrame) {
  RegisterGameComponents();
  sf::SceneObject& root = runtime.scene().CreateObject("MainMenu");
  auto* menu = root.Attach<UIMenu>();
  menu->shop = runtime.scene().CreateObject("Shop", &root.transform()).Attach<sf::Button>();
  runtime.RunFrames(1);
  menu->shop->Click();
  EXPECT_EQ(runtime.services().localVibration().pulses().size(), 1u);
}

}  // namespace
}  // namespace squadfire::test
