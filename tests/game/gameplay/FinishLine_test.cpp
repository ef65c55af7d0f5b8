// The finish line: the camera swings to its finish view, the leader is pulled to the centre line,
// the road slows to the finish speed, and the base sends its defenders; and the leader's hats.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/CameraMovement.h"
#include "tests/game/gameplay/LeaderFixture.h"

namespace squadfire::test {
namespace {

// Each test builds a playing level and hands a collider straight to the leader's TriggerEntered,
// so no body has to travel down the road. The tag on the collider's object decides what happens:
// "Finish" sets the squad's finish flag, slows the road, starts the camera move and sends the
// base's defenders, while "Coin" changes none of the values checked here. The hat test uses the
// same leader but no trigger.
class Finish : public LeaderFixture {
 protected:
  // BuildLevel comes first because it provides the session manager, road and leader that the
  // following lines use.
  void SetUp() override {
    BuildLevel();
    gm->SetIsGameplay(true);
    sf::SceneObject& rig = scene().CreateObject("Rig");
    gm->camMove = rig.Attach<CameraMovement>();
    sf::SceneObject& line = scene().CreateObject("Line", road);
    line.SetTag("Finish");
    finishLine = line.Attach<sf::BoxCollider>();
  }
  sf::BoxCollider* finishLine = nullptr;
};

TEST_F(Finish, CrossingTheLineSlowsTheRoadToTheFinishSpeed) {
  player->TriggerEntered(*finishLine);
  EXPECT_TRUE(squad->isFinish);
  EXPECT_EQ(squad->roadSpeed, 8);
  // Taken after the crossing, so the difference checked later is movement made during the
  // following 30 frames.
  const sf::Vec3 before = gm->camMove->transform().position();
  runtime().RunFrames(30);
  EXPECT_NE(gm->camMove->transform().position(), before) << "the camera did not move to its finish view";
}

TEST_F(Finish, CrossingTheLineOnceSendsTheDefendersOnce) {
  sf::SceneObject& fort = scene().CreateObject("Base", road);
  fort.transform().SetLocalPosition({0, 0, 40});
  level->baseTower = fort.Attach<Base>();
  runtime().RunFrame();
  player->TriggerEntered(*finishLine);
  EXPECT_TRUE(level->baseTower->StartSpawn) << "the defenders were not sent";
  const sf::RoutineHandle first = level->baseTower->StartSpawn;
  // Zero serves as a marker: if the second touch ran the finish again, the speed would go back to
  // 8.
  squad->roadSpeed = 0;
  player->TriggerEntered(*finishLine);
  EXPECT_EQ(level->baseTower->StartSpawn, first) << "a second touch of the line sent a second wave";
  EXPECT_EQ(squad->roadSpeed, 0);
}

// An empty base reference skips only the defenders; the road still slows to 8.
TEST_F(Finish, ALineWithoutABaseIsSafe) {
  level->baseTower.Reset();
  player->TriggerEntered(*finishLine);
  EXPECT_EQ(squad->roadSpeed, 8);
}

TEST_F(Finish, OtherTagsDoNothing) {
  sf::SceneObject& other = scene().CreateObject("Coin", road);
  other.SetTag("Coin");
  // Seven differs from the finish speed of 8, so a wrongly handled tag would show.
  squad->roadSpeed = 7;
  player->TriggerEntered(*other.Attach<sf::BoxCollider>());
  EXPECT_FALSE(squad->isFinish);
  EXPECT_EQ(squad->roadSpeed, 7);
  EXPECT_EQ(player->hp, player->maxHP);
}

// Hat numbers start at 1, so 2 shows the entry at index 1. Zero means no hat, and a number past
// the end of the list, such as 9 with three hats, also hides them all.
TEST_F(Finish, HatsShowOnlyTheChosenOne) {
  for (int i = 0; i < 3; ++i) player->hats.push_back(&scene().CreateObject("Hat", &player->transform()));
  player->ChangeHat(2);
  EXPECT_FALSE(player->hats[0]->shownSelf());
  EXPECT_TRUE(player->hats[1]->shownSelf());
  EXPECT_FALSE(player->hats[2]->shownSelf());
  player->ChangeHat(0);
  for (auto& hat : player->hats) EXPECT_FALSE(hat->shownSelf());
  player->ChangeHat(9);  // no such hat: none shown, nothing breaks
  for (auto& hat : player->hats) EXPECT_FALSE(hat->shownSelf());
}

}  // namespace
}  // namespace squadfire::test
