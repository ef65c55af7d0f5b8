// The leader's hit points: they follow the HP upgrade, shots and obstacles take them, the bar shows
// for a moment after each hit, a first death offers a revive and a second one loses the level.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "tests/game/gameplay/LeaderFixture.h"

namespace squadfire::test {
namespace {

class Hits : public LeaderFixture {};

struct HitCase {
  int hpLevel;
  int damage;
  int hitsToKill;
};

TEST_F(Hits, TheFirstFrameTakesTheHitPointsOfTheUpgrade) {
  BuildLevel(4);
  EXPECT_EQ(player->hp, 40);
  EXPECT_EQ(player->maxHP, 40);
}

TEST_F(Hits, TheRightNumberOfHitsKills) {
  BuildLevel(1);
  gm->SetIsGameplay(true);
  const HitCase cases[] = {{1, 10, 1}, {1, 20, 1}, {3, 10, 3}, {6, 20, 3}, {6, 10, 6}};
  for (const HitCase& c : cases) {
    SCOPED_TRACE("HP level " + std::to_string(c.hpLevel) + ", damage " + std::to_string(c.damage));
    gm->SetUpgradeHP(c.hpLevel);
    player->UpgradeHP();
    player->isDie = false;
    for (int i = 1; i < c.hitsToKill; ++i) scene().Send(player->object(), "Die", c.damage);
    EXPECT_FALSE(player->isDie) << "died one hit too early";
    scene().Send(player->object(), "Die", c.damage);
    EXPECT_TRUE(player->isDie);
  }
}

TEST_F(Hits, AnObstacleTakesTwentyAndTheBarShowsForPointEightSeconds) {
  BuildLevel(3);
  gm->SetIsGameplay(true);
  sf::SceneObject& rock = scene().CreateObject("Rock", road);
  rock.SetTag("Obstacle");
  player->TriggerEntered(*rock.Attach<sf::BoxCollider>());
  EXPECT_EQ(player->hp, 10);
  EXPECT_TRUE(BarShown());
  runtime().RunFrames(30);  // 0.5 s: the fill has moved and holds
  EXPECT_NEAR(player->hpFill->fill(), 1.0f / 3.0f, 0.01f);
  EXPECT_TRUE(BarShown());
  runtime().RunFrames(24);  // 0.9 s
  EXPECT_FALSE(BarShown()) << "the bar stays up after the hold";
}

TEST_F(Hits, ANewHitRestartsTheBarAndNegativeHitPointsShowEmpty) {
  BuildLevel(1);
  gm->SetIsGameplay(true);
  player->hp = 15;
  player->Die(10);
  runtime().RunFrames(42);  // 0.7 s, inside the first hit's hold
  player->Die(10);
  runtime().RunFrames(30);  // 0.8 s after the first hit: the second one keeps the bar up
  EXPECT_TRUE(BarShown());
  EXPECT_EQ(player->hp, -5);
  EXPECT_EQ(player->hpFill->fill(), 0.0f);
}

TEST_F(Hits, AFirstDeathFreezesTheLevelAndOffersTheRevive) {
  BuildLevel(1);
  gm->SetIsGameplay(true);
  player->Die(10);
  EXPECT_FALSE(gm->IsGameplay());
  runtime().RunFrames(2);
  const auto states = runtime().trace().Events("state");
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.back()["state"], "REVIVE");
  EXPECT_EQ(Events("level_finished"), 0u);

  player->Die(10);
  EXPECT_EQ(player->hp, 0) << "damage while dead must be ignored";
}

TEST_F(Hits, AReviveRestoresTheLeaderAndASecondDeathLosesTheLevel) {
  BuildLevel(2);
  gm->SetIsGameplay(true);
  player->Die(20);
  runtime().RunFrames(2);
  gm->Revive();
  EXPECT_FALSE(player->isDie);
  EXPECT_EQ(player->hp, 20);
  EXPECT_EQ(player->hpFill->fill(), 1.0f);
  EXPECT_TRUE(gm->IsGameplay());
  runtime().RunFrames(2);

  player->Die(20);
  EXPECT_TRUE(player->isDie);
  runtime().RunFrames(2);
  const auto finished = runtime().trace().Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], false);
  EXPECT_EQ(runtime().trace().Events("state").back()["state"], "LOSE");
}

}  // namespace
}  // namespace squadfire::test
