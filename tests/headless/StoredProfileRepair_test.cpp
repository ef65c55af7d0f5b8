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

}  // namespace
}  // namespace squadfire::test
