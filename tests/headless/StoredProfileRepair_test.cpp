// A profile edited into values the game cannot use still boots to a playable menu: the bad member
// takes its default, every other member is kept, and a level can be started.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/prefs/PrefsStore.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {
namespace {

class StoredLevel : public ::testing::TestWithParam<nlohmann::json> {
 protected:
  TempFolder dir_{"stored-level"};
};

TEST_P(StoredLevel, BootsToAPlayableMenuKeepingEveryOtherMember) {
  {
    sf::PrefsStore prefs(dir_ / "prefs.json");
    prefs.SetString(
        "_data", nlohmann::json{{"level", GetParam()}, {"money", 777}, {"upgradeHP", 3}, {"tutorial", false}}.dump());
    prefs.Flush();
  }
  HeadlessGame game(dir_.path());
  const int level = GetParam().is_number_integer() && GetParam() >= 1 ? GetParam().get<int>() : 1;
  EXPECT_TRUE(
      game.Play("wait-state MENU 20\n"
                "expect-event level_loaded level=" +
                std::to_string(level) +
                "\n"
                "expect-text Canvas/MainMenu/Coins/Amount 777\n"
                "expect-text Canvas/MainMenu/Upgrades/HP/Level 3\n"
                "tap Canvas/MainMenu/Play\n"
                "wait-state INGAME 5\n"
                "wait 3\n"
                "expect-state INGAME\n"));
}

INSTANTIATE_TEST_SUITE_P(Values, StoredLevel,
                         ::testing::Values(nlohmann::json(0), nlohmann::json(-5), nlohmann::json(2147483647),
                                           nlohmann::json("abc")));

// A preferences file with the profile's key in two sections (an int beside the real profile text):
// the game plays on the real profile, keeps a copy of the file, and a setting toggled in the menu
// writes the real profile back with the change.
TEST(ProfileInTwoSections, BootsOnTheRealProfileAndASettingToggleKeepsIt) {
  TempFolder dir("two-sections");
  const std::string profile =
      nlohmann::json{{"level", 12}, {"money", 777}, {"upgradeHP", 3}, {"tutorial", false}, {"sound", true}}.dump();
  const std::string text =
      nlohmann::json{{"version", 1}, {"int", {{"_data", 5}}}, {"string", {{"_data", profile}}}}.dump();
  dir.Write("prefs.json", text);
  {
    HeadlessGame game(dir.path());
    EXPECT_TRUE(
        game.Play("wait-state MENU 20\n"
                  "expect-event level_loaded level=12\n"
                  "expect-text Canvas/MainMenu/Coins/Amount 777\n"
                  "tap Canvas/MainMenu/Settings\n"
                  "wait 1\n"
                  "tap Canvas/Settings/Panel/Sound/Switch\n"
                  "wait 0.5\n"
                  "tap Canvas/Settings/Panel/Accept\n"
                  "wait 1\n"
                  "expect-event profile key=sound value=false\n"));
  }
  EXPECT_EQ(dir.Read("prefs.json.corrupt-1"), text);
  sf::PrefsStore prefs(dir / "prefs.json");
  const nlohmann::json stored = nlohmann::json::parse(prefs.GetString("_data", "{}"));
  EXPECT_EQ(stored["level"], 12);
  EXPECT_EQ(stored["money"], 777);
  EXPECT_EQ(stored["upgradeHP"], 3);
  EXPECT_EQ(stored["sound"], false);
}

}  // namespace
}  // namespace squadfire::test
