// An enemy on the road: hunting the lone leader within its view, shooting and being shot, paying
// for its kill, the finish line's defenders, and running to its post.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/scene/Scene.h"
#include "tests/game/gameplay/EnemyFixture.h"

namespace squadfire::test {
namespace {

// These tests stand enemies on the road at chosen distances from the leader, run frames so that
// they can take aim, and then call Shoot or send the same named messages that animations and other
// objects send. Results are read from the leader's hit and damage counters, the enemy's target
// reference and the session manager's totals. A frame comes before the first shot because an enemy
// with no target fires at nothing. Distances matter throughout: an enemy sees 4 units while the
// road runs and 15 while it stands, so those placed at 20 or 40 stay out of the fight.
class EnemyTest : public EnemyFixture {};

// The enemy's states, with the shot event the real enemy animation carries.
constexpr const char* kFoeController = R"({"defaultState": "Idle",
  "parameters": [{"name": "isDie", "type": "bool", "default": false}],
  "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 0.6, "loop": true},
             {"name": "Shoot", "length": 0.6, "loop": true, "events": [{"time": 0.3, "message": "Shoot"}]},
             {"name": "CharDie", "length": 1}]})";

// One distance can give both answers: at 8 the leader is out of reach while the road runs at 5
// (view 4), but within reach once it stands still (view 15).
struct ReachCase {
  float roadSpeed;
  float distance;
  bool shoots;
};

class LoneLeaderReach : public EnemyFixture, public ::testing::WithParamInterface<ReachCase> {};

// The first frame lets the enemy look for the leader before it is told to shoot. Out of range it
// has no target, so the same call must leave both counters at zero.
TEST_P(LoneLeaderReach, AnEnemyHuntsTheLoneLeaderOnlyWithinItsViewRadius) {
  const ReachCase c = GetParam();
  squad->roadSpeed = c.roadSpeed;
  Enemy* e = EnemyAt({0, 0, c.distance});
  runtime().RunFrame();
  e->Shoot();
  runtime().RunFrame();
  EXPECT_EQ(leader->hits, c.shoots ? 1 : 0);
  EXPECT_EQ(leader->damage, c.shoots ? 10 : 0);
  EXPECT_FLOAT_EQ(e->viewDistance, c.roadSpeed > 0 ? 4.0f : 15.0f);
}

INSTANTIATE_TEST_SUITE_P(RunningAndStopped, LoneLeaderReach,
                         ::testing::Values(ReachCase{5, 3, true}, ReachCase{5, 8, false}, ReachCase{0, 8, true},
                                           ReachCase{0, 14, true}, ReachCase{0, 18, false}));

// Three shots at ten points each make 30. The bullet count is asserted first, because the loop
// over the bullets would pass without checking anything if there were none.
TEST_F(EnemyTest, TheLoneLeaderLosesTenHitPointsAtEachShotAndSeesTheEnemyBullet) {
  Enemy* e = EnemyAt({0, 0, 3});
  for (int shot = 0; shot < 3; ++shot) {
    runtime().RunFrame();
    e->Shoot();
  }
  EXPECT_EQ(leader->damage, 30);
  ASSERT_GE(Bullets(), 1);
  for (Bullet* b : scene().All<Bullet>()) EXPECT_TRUE(b->isEnemy);
}

// The test never calls Shoot itself. Idle carries no event, so hits can only come if the enemy
// finds the leader and switches its animator to the Shoot state, whose event at 0.3 s sends the
// message. The loop lasts 0.6 s, so a third shot would come at 1.5 s, after the test has ended.
TEST_F(EnemyTest, TheShootingAnimationFiresAtTheLoneLeaderAtEachOfItsShots) {
  Write("Animations/Foe.controller", kFoeController);
  Enemy* e = EnemyAt({0, 0, 3});
  e->object().Attach<sf::Animator>()->SetController(runtime().assets().Load<sf::AnimatorController>("Animations/Foe"));
  runtime().RunFrames(60);  // one second: shots at 0.3 s and 0.9 s into the loop
  EXPECT_EQ(leader->hits, 2);
  EXPECT_EQ(leader->damage, 20);
}

// The enemy stands 2 units away, inside even the short view, so distance is not what holds its
// fire. With soldiers present the leader is not alone, and an enemy gets a target only through
// TargetPlayer; until then each Shoot call does nothing.
TEST_F(EnemyTest, WhileTheSquadHasSoldiersAnUnpickedEnemyNeverShoots) {
  SoldierAt({1, 0, 0});
  SoldierAt({-1, 0, 0});
  Enemy* e = EnemyAt({0, 0, 2});
  for (int frame = 0; frame < 30; ++frame) {
    runtime().RunFrame();
    e->Shoot();
  }
  EXPECT_EQ(leader->hits, 0);
  EXPECT_FALSE(e->enemy);
  EXPECT_FALSE(e->isNotShoot);
}

// Aiming is mutual: the enemy takes the soldier as its target and becomes the soldier's target in
// turn. One shot kills a soldier outright, where the leader would lose ten points, and the enemy's
// target is empty again afterwards.
TEST_F(EnemyTest, APickedEnemyAimsBackAtASoldierAndItsShotKillsIt) {
  Ally* soldier = SoldierAt({0, 0, 1});
  SoldierAt({0, 0, 30});  // out of view, keeps the leader from being alone
  Enemy* e = EnemyAt({0, 0, 3});
  runtime().RunFrame();
  // The leader may be drawn instead; the enemy then holds its fire, so ask until it aims.
  for (int i = 0; i < 20 && !e->enemy; ++i) scene().Send(e->object(), "TargetPlayer", 0.1f);
  ASSERT_TRUE(e->enemy);
  EXPECT_EQ(e->enemy.Get(), &soldier->transform());
  EXPECT_EQ(soldier->enemy.Get(), &e->transform());
  EXPECT_FALSE(e->isShotPlayer);
  e->Shoot();
  EXPECT_TRUE(soldier->isDie);
  EXPECT_EQ(leader->hits, 0);
  EXPECT_FALSE(e->enemy);
}

// The message is sent ten times because a living enemy may also draw the leader and keep an empty
// target, so a single try would prove little. The two soldiers keep the leader from being alone,
// which would let an enemy hunt without being asked.
TEST_F(EnemyTest, ADeadEnemyIgnoresTargetPlayer) {
  SoldierAt({0, 0, 1});
  SoldierAt({0, 0, 30});
  Enemy* e = EnemyAt({0, 0, 3});
  runtime().RunFrame();
  scene().Send(e->object(), "Die");
  for (int i = 0; i < 10; ++i) scene().Send(e->object(), "TargetPlayer", 0.1f);
  EXPECT_FALSE(e->enemy);
}

// Starting from 5 coins, two enemies and three Die messages must end at 7: the repeated message to
// the first enemy pays nothing. The dead enemy stays a child of the road.
TEST_F(EnemyTest, EachKillPaysExactlyOneCoinAndSwitchesTheColliderOff) {
  gm->SetTempMoney(5);
  Enemy* a = EnemyAt({3, 0, 20});
  Enemy* b = EnemyAt({-3, 0, 20});
  runtime().RunFrame();
  scene().Send(a->object(), "Die");
  scene().Send(a->object(), "Die");
  scene().Send(b->object(), "Die");
  EXPECT_EQ(gm->TempMoney(), 7);
  EXPECT_TRUE(a->isDie);
  ASSERT_TRUE(a->col);
  EXPECT_FALSE(a->col->enabled());
  EXPECT_EQ(a->transform().parent(), road);
}

// The parameter says whether the enemy has already fired when it dies.
class EnemyKilled : public EnemyTest, public ::testing::WithParamInterface<bool> {};

// An enemy that dies fires the shot it owes as it falls, unless it has fired already: one hit on
// the leader either way.
TEST_P(EnemyKilled, FiresOnceInAll) {
  const bool firedFirst = GetParam();
  Enemy* e = EnemyAt({0, 0, 3});
  runtime().RunFrame();
  if (firedFirst) {
    e->Shoot();
    runtime().RunFrame();
  }
  // The target must still be set at this point in both cases. Without it, the case that has
  // already fired would keep its single hit merely because there was nobody left to shoot at.
  ASSERT_TRUE(e->enemy);
  scene().Send(e->object(), "Die");
  EXPECT_EQ(leader->hits, 1);
}

INSTANTIATE_TEST_SUITE_P(BeforeOrAfterItsFirstShot, EnemyKilled, ::testing::Bool(),
                         [](const auto& param) { return std::string(param.param ? "AfterFiring" : "BeforeFiring"); });

// Kills count towards the base's four defenders only once the squad has finished. The two deaths
// before the line add nothing, the next three bring the count to 3 and leave the view closed, and
// the sixth enemy makes it 4 and opens it.
TEST_F(EnemyTest, OnlyKillsAfterTheFinishLineOpenTheViewToTheBase) {
  base->defenderCount = 4;
  std::vector<Enemy*> enemies;
  for (int i = 0; i < 6; ++i) enemies.push_back(EnemyAt({static_cast<float>(i) * 2 - 5, 0, 40}));
  runtime().RunFrame();
  scene().Send(enemies[0]->object(), "Die");
  scene().Send(enemies[1]->object(), "Die");
  squad->isFinish = true;
  for (int i = 2; i < 5; ++i) scene().Send(enemies[static_cast<std::size_t>(i)]->object(), "Die");
  EXPECT_EQ(gm->TempKill(), 3);
  EXPECT_EQ(leader->maxRadius, 0);
  scene().Send(enemies[5]->object(), "Die");
  EXPECT_EQ(gm->TempKill(), 4);
  EXPECT_EQ(leader->maxRadius, 1);
}

// With a single defender the first kill after the line completes the count. The soldier stands 30
// units behind the leader, so the wide view of 50 reaches the whole squad and not just those
// nearby.
TEST_F(EnemyTest, TheLastDefenderOpensTheViewOfEverySoldierToo) {
  base->defenderCount = 1;
  Ally* soldier = SoldierAt({0, 0, -30});
  Enemy* e = EnemyAt({0, 0, 40});
  squad->isFinish = true;
  runtime().RunFrame();
  scene().Send(e->object(), "Die");
  EXPECT_EQ(leader->maxRadius, 1);
  EXPECT_FLOAT_EQ(soldier->viewDistance, 50.0f);
}

// Frames last a sixtieth of a second, so the checks at 27 and 33 frames fall on either side of the
// arrival at 0.5 s. The enemy is at z 40, too far from the leader for shooting to interrupt the
// run.
TEST_F(EnemyTest, ADefenderSentSixUnitsRunsForHalfASecondThenIdles) {
  Write("Animations/Foe.controller", kFoeController);
  Enemy* e = EnemyAt({0, 0, 40});
  sf::Animator* anim = e->object().Attach<sf::Animator>();
  anim->SetController(runtime().assets().Load<sf::AnimatorController>("Animations/Foe"));
  scene().Send(e->object(), "MoveToPos", sf::Vec3(6, 0, 40));
  EXPECT_TRUE(anim->IsInState("Run"));
  runtime().RunFrames(27);  // 0.45 s
  EXPECT_TRUE(anim->IsInState("Run"));
  EXPECT_LT(e->transform().localPosition().x, 6.0f);
  runtime().RunFrames(6);  // 0.55 s
  EXPECT_TRUE(anim->IsInState("Idle"));
  EXPECT_NEAR(e->transform().localPosition().x, 6.0f, 1e-4f);
}

TEST_F(EnemyTest, StartingToShootEndsTheRunToThePost) {
  Enemy* e = EnemyAt({0, 0, 10});
  scene().Send(e->object(), "MoveToPos", sf::Vec3(0, 0, 2));
  runtime().RunFrames(30);  // reaches the leader's reach on its way and turns to shoot
  ASSERT_TRUE(e->enemy);
  const float z = e->transform().localPosition().z;
  runtime().RunFrames(30);
  EXPECT_FLOAT_EQ(e->transform().localPosition().z, z);
  // The post is at z 2, so a larger z shows that the enemy stopped on the way and did not simply
  // arrive.
  EXPECT_GT(z, 2.0f);
}

}  // namespace
}  // namespace squadfire::test
