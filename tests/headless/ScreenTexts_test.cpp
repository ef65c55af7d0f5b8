// What the player reads on the screens, checked by the scenario scripts in tests/headless/scenarios
// on the real game: the menu's coins, prices, levels and MAX; the loading text as a word and as a
// percentage; the revive countdown down to the lose screen's consolation. Each script starts on a
// profile of its own.
#include <fstream>

#include "app/Scenario.h"
#include "engine/prefs/PrefsStore.h"
#include "game/flow/UserData.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

std::filesystem::path Script(const std::string& name) {
  return std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "tests" / "headless" / "scenarios" / (name + ".txt");
}

struct ScreenTexts : ::testing::Test {
  const test::TempFolder dataFolder{"screen-texts"};
  const std::filesystem::path& data = dataFolder.path();

  /// Stores `profile` as the game's saved profile.
  void SaveProfile(const UserData& profile) {
    sf::PrefsStore prefs(data / "prefs.json");
    profile.Save(prefs);
  }
  /// Plays the script `name` on the game over `assets`.
  void PlayScript(const std::string& name, const std::filesystem::path& assets = test::SourceAssets()) {
    std::string error;
    const std::optional<Scenario> scenario = Scenario::Load(Script(name), error);
    ASSERT_TRUE(scenario) << error;
    HeadlessGame game(data, assets);
    const ScenarioResult result = scenario->Run(game.runtime());
    EXPECT_TRUE(result.ok) << name << ": " << result.error;
  }
};

TEST_F(ScreenTexts, TheMenuOfANewProfileShowsItsCoinsPricesAndLevels) { PlayScript("menu_prices"); }

TEST_F(ScreenTexts, TheMenuShowsMaxForAnUpgradeAtItsLastLevel) {
  UserData rich;
  rich.money = 2000;
  rich.upgradeAlly = 6;
  rich.upgradeHP = 5;
  rich.upgradeCoin = 3;
  SaveProfile(rich);
  PlayScript("menu_max");
}

TEST_F(ScreenTexts, TheShippedLoadingScreenAnimatesItsWord) { PlayScript("loading_word"); }

TEST_F(ScreenTexts, TheLoadingScreenInPercentModeCountsToAHundred) {
  const test::AssetCopy assets;
  assets.Replace("Prefabs/UI/Loading.prefab", "\"isPercent\": false", "\"isPercent\": true");
  PlayScript("loading_percent", assets.path());
}

TEST_F(ScreenTexts, TheReviveOfferCountsDownFromFiveAndGivesUpOntoTheLoseScreen) {
  UserData late;
  late.level = 45;  // its larger enemy groups stop a squad that is never steered
  late.tutorial = false;
  SaveProfile(late);
  PlayScript("revive_countdown");
}

}  // namespace
}  // namespace squadfire
