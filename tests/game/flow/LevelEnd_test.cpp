// The end of a level: the win routine and its timeline, the lose path, ignored calls, the revive,
// and the reward coin's text.
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Coin.h"
#include "tests/game/flow/SessionFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using Finish = SessionFixture;

/// The first object named `name` under the current stage, or nullptr.
sf::SceneObject* InStage(GameManager& gm, const std::string& name) {
  // With no current stage there is nothing to search, so tests can ask for a reward object after a
  // failed or unplayed level.
  if (!gm.LevelController()) return nullptr;
  sf::SceneObject* found = nullptr;
  gm.LevelController()->object().VisitSubtree(true, [&](sf::SceneObject& o) {
    // Objects already marked for destruction count as gone. The visitor returns true only while
    // nothing is found, so the first match is kept.
    if (o.name() == name && !o.destroyPending()) found = &o;
    return found == nullptr;
  });
  return found;
}

double TimeOf(const nlohmann::json& line) { return line["time"].get<double>(); }

TEST_F(Finish, AWinPaysTheRewardOfTheCoinUpgrade) {
  for (auto [upgrade, reward] : {std::pair{1, 75}, std::pair{4, 90}}) {
    SCOPED_TRACE(upgrade);
    // Each pass begins with a stopped runtime and no saved data; otherwise the profile of the
    // first pass would carry into the second.
    Stop();
    std::filesystem::remove_all(dir() / "data");
    GameManager& gm = Booted();
    gm.SetUpgradeCoin(upgrade);
    // The reward is added to this amount and does not replace it: upgrade 1 ends at 12 + 75 = 87,
    // upgrade 4 at 12 + 90 = 102.
    gm.SetTempMoney(12);  // coins of the enemies killed on the way
    // FinishGame is ignored unless the level is being played, so the flag must be set first.
    gm.SetIsGameplay(true);
    gm.FinishGame(true);
    // Long enough for the chest and coin, which come 1 s after the fall, and well before the coin
    // starts to rise.
    RunSeconds(1.5);
    EXPECT_EQ(gm.TempMoney(), 12 + reward);
    sf::SceneObject* coin = InStage(gm, "Coin");
    ASSERT_NE(coin, nullptr);
    EXPECT_EQ(coin->Get<sf::Text>()->text(), "+" + std::to_string(reward) + " <sprite=2>");
  }
}

TEST_F(Finish, AWinRunsItsTimelineAndAdvancesTheLevelOneSecondAfterTheWinScreen) {
  GameManager& gm = Booted();
  gm.SetIsGameplay(true);
  const sf::Vec3 base = gm.LevelController()->baseTower->transform().position();
  // Zero point of the timeline. The waits below add up to 0.5, 1.2, 3.8, 5.3 and 7.8 s after it,
  // each chosen to fall between two events of the win routine.
  const double fell = runtime().clock().time();
  gm.FinishGame(true);
  // Play ends inside the call itself, not in a later frame, which is what makes repeated calls
  // harmless.
  EXPECT_FALSE(gm.IsGameplay());

  RunSeconds(0.5);
  const auto effects = Events("effect");
  ASSERT_EQ(effects.size(), 2u);
  EXPECT_EQ(effects[0]["name"], "Confetti_Direct");
  EXPECT_EQ(InStage(gm, "Chest"), nullptr) << "the chest comes 1 s after the fall";

  RunSeconds(0.7);
  sf::SceneObject* chest = InStage(gm, "Chest");
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(chest->transform().parent(), &gm.LevelController()->transform());
  EXPECT_NEAR(glm::distance(chest->transform().position(), base), 0, 1e-4);
  sf::SceneObject* coin = InStage(gm, "Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_NEAR(glm::distance(coin->transform().position(), base), 0, 1e-4);

  // The coin appears at 1 s, so its rise runs from about 3 s to 3.5 s and is over at the 3.8 s
  // reached here.
  RunSeconds(2.6);  // the coin rises to y 2 after a 2 s delay, over 0.5 s
  EXPECT_NEAR(coin->transform().position().y, 2, 1e-3);
  RunSeconds(1.5);  // then shrinks away after 1 s, over 0.3 s
  EXPECT_NEAR(coin->transform().localScale().x, 0, 1e-3);

  // At 5.3 s the win screen, due at 6 s, has not been asked for, so the level must still be the
  // old one.
  EXPECT_EQ(gm.Level(), 1) << "the level advanced before the win screen";
  RunSeconds(2.5);
  const auto states = Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "WIN");
  // The tolerance of 0.1 s leaves room for the frames on which the waits and the screen switch
  // land.
  EXPECT_NEAR(TimeOf(states[0]) - fell, 6, 0.1);
  EXPECT_EQ(gm.Level(), 2);
  EXPECT_EQ(gm.WinLevel(), 1);
  const auto writes = Events("profile");
  ASSERT_EQ(writes.size(), 2u);
  // The order of the two writes is part of the check: the new level is stored before the count of
  // wins.
  EXPECT_EQ(writes[0]["key"], "level");
  EXPECT_EQ(writes[1]["key"], "winLevel");
  // The screen switch lands a frame after it was asked for; the advance 1 s after the asking.
  EXPECT_NEAR(TimeOf(writes[0]) - TimeOf(states[0]), 1, 0.05);

  const auto analytics = Events("analytics");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0]["kind"], "complete");
  // Both the analytics name and the finished event carry the level that was played, 1, although
  // the profile has moved on to 2 by now.
  EXPECT_EQ(analytics[0]["name"], "Level1");
  const auto finished = Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], true);
  EXPECT_EQ(finished[0]["level"], 1);
}

TEST_F(Finish, ALossSendsOneFailEventShowsTheLoseScreenAndKeepsTheLevel) {
  GameManager& gm = Booted();
  gm.SetLevel(4);
  gm.SetIsGameplay(true);
  // The first call ends play, so the two after it are ignored. That leaves one fail event, and the
  // late win brings neither reward nor screen.
  gm.FinishGame(false);
  gm.FinishGame(false);
  gm.FinishGame(true);  // the base falling after the leader
  // Longer than the whole win timeline of about 7 s, so a win wrongly started by the last call
  // would show up in the checks.
  RunSeconds(10);
  const auto analytics = Events("analytics");
  ASSERT_EQ(analytics.size(), 1u);
  EXPECT_EQ(analytics[0]["kind"], "fail");
  EXPECT_EQ(analytics[0]["name"], "Level4");
  const auto states = Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "LOSE");
  EXPECT_EQ(gm.Level(), 4);
  EXPECT_EQ(gm.WinLevel(), 0);
  EXPECT_EQ(InStage(gm, "Chest"), nullptr);
  EXPECT_EQ(gm.TempMoney(), 0);
}

TEST_F(Finish, FinishingWhileTheLevelIsNotBeingPlayedDoesNothing) {
  GameManager& gm = Booted();
  gm.FinishGame(true);
  // Outlasts the win timeline, so that a delayed reward or level change would be caught as well.
  RunSeconds(8);
  EXPECT_TRUE(Events("analytics").empty());
  EXPECT_TRUE(Events("level_finished").empty());
  EXPECT_TRUE(Events("effect").empty());
  EXPECT_EQ(InStage(gm, "Chest"), nullptr);
  EXPECT_EQ(gm.TempMoney(), 0);
  EXPECT_EQ(gm.Level(), 1);
}

TEST_F(Finish, AStageThatGoesDuringTheWinLeavesNoRewardBehindAndTheLevelStillAdvances) {
  GameManager& gm = Booted();
  gm.SetIsGameplay(true);
  gm.FinishGame(true);
  // The stage goes while the win routine is still waiting to place the chest. The routine must
  // notice this when it wakes, warn once, and still carry on to the level advance.
  runtime().scene().Destroy(&gm.LevelController()->object());
  LogRecorder log;
  RunSeconds(8);
  EXPECT_EQ(runtime().scene().Find("Chest"), nullptr);
  EXPECT_EQ(runtime().scene().Find("Coin"), nullptr);
  EXPECT_EQ(log.CountProblems("no chest or coin"), 1);
  EXPECT_EQ(gm.Level(), 2);
}

TEST_F(Finish, AReviveMarksTheLevelAndTheNextLoadClearsTheMark) {
  GameManager& gm = Booted();
  gm.Revive();
  EXPECT_TRUE(gm.IsRevive());
  runtime().RunFrames(2);
  const auto states = Events("state");
  ASSERT_EQ(states.size(), 1u);
  EXPECT_EQ(states[0]["state"], "INGAME");
  // The mark lasts until a level is loaded; going back to the game screen alone does not clear it.
  ASSERT_TRUE(RunToEnd(gm, gm.LoadLevel()));
  EXPECT_FALSE(gm.IsRevive());
}

TEST_F(Finish, TheCoinShowsThePlusSignTheAmountAndTheCoinIcon) {
  sf::Runtime& r = Start();
  sf::SceneObject* coin = r.assets().Spawn("Prefabs/VFX/Coin");
  ASSERT_NE(coin, nullptr);
  for (int amount : {75, 0, 1250}) {
    // The result of 1 means that one component took the message, so a renamed or missing handler
    // would fail here.
    EXPECT_EQ(sf::Send(*coin, "SetCoin", amount), 1);
    EXPECT_EQ(coin->Get<sf::Text>()->text(), "+" + std::to_string(amount) + " <sprite=2>");
  }
  // The plain text drops the sprite tag but keeps the space in front of it.
  EXPECT_EQ(coin->Get<sf::Text>()->plainText(), "+1250 ");

  LogRecorder log;
  sf::SceneObject& bare = r.scene().CreateObject("Bare");
  // An object without a text component must give a warning and not a crash.
  bare.Attach<Coin>()->SetCoin(5);
  EXPECT_EQ(log.CountProblems("no coinText"), 1);
}

}  // namespace
}  // namespace squadfire::test
