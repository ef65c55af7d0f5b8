// The leader's view scan runs the road: nothing in view sets the running speed, an enemy or the
// base in view stops the squad and becomes the target of the next shot.
#include <gtest/gtest.h>

#include "tests/game/gameplay/LeaderFixture.h"

namespace squadfire::test {
namespace {

// Each frame of a playing level may scan the leader's surroundings, and the result goes into
// shared state: the squad's road speed and shooting flag, and the leader's enemy or base target. A
// later Shoot message uses that target, so a frame has to run before it is sent. The view radius
// is 4 while the road runs, 15 when it stands and 50 once SetMaxRadius has been received.
class LeaderScan : public LeaderFixture {
 protected:
  void SetUp() override {
    BuildLevel();
    gm->SetIsGameplay(true);
  }
};

// Speed, shooting flag and rotation all start at wrong values, so each check proves that the scan
// reset them.
TEST_F(LeaderScan, NothingInViewRunsTheRoadAtTheBaseSpeed) {
  squad->roadSpeed = 0;
  squad->isShoot = true;
  player->transform().SetRotation(sf::Quat(sf::Vec3(0, 1, 0)));
  runtime().RunFrame();
  EXPECT_EQ(squad->roadSpeed, static_cast<float>(gm->baseSpeed));
  EXPECT_FALSE(squad->isShoot);
  EXPECT_NEAR(player->transform().rotation().w, 1.0f, 1e-4f) << "the leader faces ahead again";
}

TEST_F(LeaderScan, AnEnemyInViewStopsTheSquadAndTheShotKillsIt) {
  sf::SceneObject& foe = TargetAt(3, true);
  squad->roadSpeed = 7;
  runtime().RunFrame();
  EXPECT_EQ(squad->roadSpeed, 0);
  EXPECT_TRUE(squad->isShoot);
  EXPECT_EQ(player->enemy.Get(), &foe.transform());
  EXPECT_LT(player->fireRate, 1.0f);
  // The radius follows the road speed found at the start of the scan, so the stop made in this
  // frame widens the view only in the next one.
  EXPECT_EQ(player->viewDistance, 4) << "the scan was made with the running radius";

  runtime().RunFrame();
  EXPECT_EQ(player->viewDistance, 15) << "a stopped squad looks further";

  scene().Send(player->object(), "Shoot");
  EXPECT_EQ(foe.Get<Recorder>()->dies, 1);
  EXPECT_FALSE(player->enemy);
  EXPECT_NE(scene().Find("Shot"), nullptr) << "no bullet was made";
}

// The target has no Enemy component, so it is taken as the base and receives Shot where an enemy
// would receive Die.
TEST_F(LeaderScan, OnlyTheBaseInViewIsShotWithTheShotMessage) {
  sf::SceneObject& tower = TargetAt(3, false);
  runtime().RunFrame();
  EXPECT_EQ(squad->roadSpeed, 0);
  EXPECT_FALSE(player->enemy);
  EXPECT_EQ(player->baseTower.Get(), &tower.transform());
  scene().Send(player->object(), "Shoot");
  EXPECT_EQ(tower.Get<Recorder>()->shots, 1);
  EXPECT_EQ(tower.Get<Recorder>()->dies, 0);
}

// The dead enemy is the closer one, at 2 against 3, so distance alone must not decide the target.
TEST_F(LeaderScan, ADeadEnemyIsPassedOverForALivingOne) {
  sf::SceneObject& dead = TargetAt(2, true);
  dead.Get<Enemy>()->isDie = true;
  sf::SceneObject& alive = TargetAt(3, true);
  runtime().RunFrame();
  EXPECT_EQ(player->enemy.Get(), &alive.transform());
}

TEST_F(LeaderScan, TheNextScanWaitsOneSecondAfterAFind) {
  TargetAt(3, true);
  runtime().RunFrame();
  squad->roadSpeed = 5;  // something else let the road run; only a due scan stops it again
  runtime().RunFrames(30);
  EXPECT_EQ(squad->roadSpeed, 5) << "a scan came before its second was up";
  // This brings the total to 62 frames since the first 30 began, just past the second.
  runtime().RunFrames(32);
  EXPECT_EQ(squad->roadSpeed, 0);
}

// At 30 units the base is beyond the usual 15, and three frames show that the changing road speed
// does not shrink the radius again.
TEST_F(LeaderScan, TheWideViewOfTheBaseIsKept) {
  scene().Send(player->object(), "SetMaxRadius");
  TargetAt(30, false);
  runtime().RunFrames(3);
  EXPECT_EQ(player->viewDistance, 50);
  EXPECT_EQ(squad->roadSpeed, 0) << "the base 30 ahead is in the wide view";
}

// With nothing in view, a scan would raise the speed from 0 to the base speed, so a speed still at
// 0 shows that none ran.
TEST_F(LeaderScan, NothingHappensWhileTheLevelIsNotPlayed) {
  gm->SetIsGameplay(false);
  squad->roadSpeed = 0;
  runtime().RunFrames(3);
  EXPECT_EQ(squad->roadSpeed, 0);
}

}  // namespace
}  // namespace squadfire::test
