// A rewarded ad closed before its reward, on the real game: it pays nothing and leaves the screen
// up; the ad is used up and nothing reloads it, so the next tap on the watch or revive button does
// what the screen does without an ad (the plain reward is claimed, the lose screen opens); the
// next menu asks for a new ad.
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/flow/GameManager.h"
#include "game/flow/UserData.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

struct RewardedAdClosedEarly : ::testing::Test {
  const test::TempFolder dataFolder{"closed-early"};
  const std::filesystem::path& data = dataFolder.path();

  std::unique_ptr<HeadlessGame> StartGame() {
    return std::make_unique<HeadlessGame>(data, test::SourceAssets(), 1,
                                          std::map<std::string, std::string>{{"ads.viewer", "close_early"}});
  }
  /// The coins stored, in order, from trace line `from` on.
  static std::vector<int> MoneyWrites(HeadlessGame& game, std::size_t from) {
    std::vector<int> out;
    for (const auto& line : game.EventsSince(from, "profile")) {
      if (line["key"] == "money") out.push_back(line["value"].get<int>());
    }
    return out;
  }
  /// The trace lines of rewarded ads from line `from` on, as their actions.
  static std::vector<std::string> RewardedActions(HeadlessGame& game, std::size_t from) {
    std::vector<std::string> out;
    for (const auto& line : game.EventsSince(from, "ad")) {
      if (line.value("format", "") == "rewarded") out.push_back(line["action"].get<std::string>());
    }
    return out;
  }
};

TEST_F(RewardedAdClosedEarly, OnTheWinScreenTheNextWatchTapClaimsThePlainReward) {
  auto game = StartGame();
  ASSERT_TRUE(game->Play(std::string(test::kIntoPlay) + "wait-state WIN 120\nwait 1.5\ntap Canvas/Win/Continue\n"));
  const char* watch =
      game->runtime().scene().Find("Canvas/Win/Watch3x")->shown() ? "Canvas/Win/Watch3x" : "Canvas/Win/Watch2x";
  const int money = GameManager::Instance()->Money();
  const int reward = GameManager::Instance()->TempMoney();
  ASSERT_GT(reward, 0);
  const std::string coins = "expect-text Canvas/Win/Coins/Amount " + std::to_string(money) + "\n";
  ASSERT_TRUE(game->Play("expect-text Canvas/Win/RewardGroup/Reward " + std::to_string(reward) + " <sprite=2>\n" +
                         coins + "expect-text Canvas/Win/ProgressGroup/Percent 20%\n"));
  const std::size_t before = game->Mark();
  ASSERT_TRUE(game->Play(std::string("tap ") + watch + "\nwait-real 4\nexpect-shown Canvas/Win/Claim\n" + coins));
  EXPECT_EQ(RewardedActions(*game, before),
            (std::vector<std::string>{"show", "opened", "impression", "paid", "closed"}));
  EXPECT_EQ(game->EventsSince(before, "ad").back()["watched"], false);
  EXPECT_TRUE(MoneyWrites(*game, before).empty()) << "closed early: no reward";

  const std::size_t again = game->Mark();
  ASSERT_TRUE(game->Play(std::string("tap ") + watch + "\nwait-state MENU 10\nwait-real 1\n"));
  const std::vector<std::string> actions = RewardedActions(*game, again);
  ASSERT_FALSE(actions.empty());
  EXPECT_EQ(actions, (std::vector<std::string>{"load", "loaded"})) << "no ad shown; the menu loads the next";
  const std::vector<int> writes = MoneyWrites(*game, again);
  ASSERT_EQ(writes.size(), 6u) << "the plain reward in six landings";
  EXPECT_EQ(writes.back(), money + reward);
  // The load comes with the menu, not before it.
  double menu = -1, load = -1;
  for (const auto& line : game->trace().lines()) {
    if (line["event"] == "state" && line["state"] == "MENU") menu = line["frame"].get<double>();
    if (line["event"] == "ad" && line.value("format", "") == "rewarded" && line["action"] == "load") {
      load = line["frame"].get<double>();
    }
  }
  EXPECT_EQ(load, menu);
}

TEST_F(RewardedAdClosedEarly, OnTheReviveScreenTheNextReviveTapOpensTheLoseScreen) {
  {
    UserData late;
    late.level = 45;  // its larger enemy groups stop a squad that is never steered
    late.tutorial = false;
    sf::PrefsStore prefs(data / "prefs.json");
    late.Save(prefs);
  }
  auto game = StartGame();
  ASSERT_TRUE(game->Play("wait-state MENU 20\nwait-real 1\ntap Canvas/MainMenu/Play\nwait-state REVIVE 120\n"));
  const std::size_t before = game->Mark();
  ASSERT_TRUE(
      game->Play("tap Canvas/Revive/Revive\n"
                 "wait 6\n"
                 "expect-state REVIVE\n"
                 "expect-shown Canvas/Revive\n"
                 "expect-text Canvas/Revive/Timer/Countdown 0\n"
                 "expect-count ad 1 format=rewarded action=closed watched=false\n"
                 "expect-count ad 0 format=rewarded action=rewarded\n"));
  const std::size_t again = game->Mark();
  ASSERT_TRUE(game->Play("tap Canvas/Revive/Revive\nframes 2\nexpect-state LOSE\n"));
  EXPECT_TRUE(RewardedActions(*game, again).empty()) << "no ad is shown the second time";
  EXPECT_TRUE(game->EventsSince(before, "level_finished").empty()) << "the lose state is entered directly";
  ASSERT_TRUE(game->Play("tap Canvas/Lose/Continue\nwait-state MENU 10\nwait-real 1\n"));
  EXPECT_EQ(RewardedActions(*game, again), (std::vector<std::string>{"load", "loaded"}));
}

}  // namespace
}  // namespace squadfire
