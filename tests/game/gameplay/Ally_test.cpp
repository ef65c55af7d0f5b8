// A soldier joining the squad, keeping its formation slot, and dying from a hit or an obstacle.
#include <gtest/gtest.h>

#include "engine/physics/Freeze.h"
#include "tests/game/gameplay/SoldierFixture.h"

namespace squadfire::test {
namespace {

using Soldier = SoldierFixture;

// The leader already holds index 0 in both lists, so the new soldier is expected at index 1. An
// offset of (0.4, 0.3) from the body at (1, 2) puts it at x 1.4 and z 2.3, with scale 0 because
// growth has only begun.
TEST_F(Soldier, SpawnAllyGrowsAMemberAtTheOffsetFromTheBodyAndJoinsBothLists) {
  leaderBody->transform().SetPosition({1, 0, 2});
  Ally& ally = Spawn(0.4f, 0.3f);
  ExpectNear(ally.transform().position(), {1.4f, 0, 2.3f}, "placed at the body's position plus the offset");
  EXPECT_EQ(ally.transform().parent(), &squad->transform());
  EXPECT_EQ(ally.transform().localScale(), sf::Vec3(0));
  EXPECT_TRUE(ally.isMember);
  EXPECT_EQ(ally.object().layer(), 9);
  ASSERT_EQ(squad->recruitment.size(), 2u);
  EXPECT_EQ(squad->recruitment[1].Get(), ally.recruit.Get());
  // An index must name the same soldier in both lists.
  EXPECT_EQ(&squad->recruitment[1]->object(), &ally.object()) << "the lists are no longer parallel";
  EXPECT_EQ(Vibrations(), 0) << "a soldier made by a gate joins silently";

  runtime().RunFrames(24);  // 0.4 s: the growth is over
  ExpectNear(ally.transform().localScale(), sf::Vec3(0.85f), "grown to full size");
  // The slot comes from the formation layout and replaces the spawn offset of (0.4, 0.3).
  ExpectNear(ally.allyPos, {0, 0, 0.6f}, "the layout after the growth gave it the centre slot");
}

TEST_F(Soldier, RecruitedTwiceJoinsOnceAndACapturedOneVibrates) {
  auto prefab = runtime().assets().Load<sf::Prefab>("Prefabs/Captive");
  sf::SceneObject* captive = runtime().assets().Spawn(*prefab, road);
  ASSERT_NE(captive, nullptr);
  Ally& ally = *captive->Get<Ally>();
  EXPECT_FALSE(ally.isMember);
  EXPECT_EQ(captive->layer(), 0);
  scene().Send(*captive, "Recruited", true);
  // The repeated message must add no list entry, no second Recruitment component and no second
  // vibration. Both sizes of 2 are the leader plus this one soldier.
  scene().Send(*captive, "Recruited", true);
  EXPECT_EQ(squad->rb.size(), 2u);
  EXPECT_EQ(squad->recruitment.size(), 2u);
  EXPECT_EQ(captive->GetAll<Recruitment>().size(), 1u);
  EXPECT_EQ(captive->layer(), 9);
  EXPECT_EQ(Vibrations(), 1);
}

TEST_F(Soldier, TheFormationSlotMessageMovesItTowardTheSlotWhileTheSquadRuns) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  gm->SetIsGameplay(true);
  // Exactly 0 would count as a stopped squad, which holds its soldiers still, so a tiny speed is
  // used instead.
  squad->roadSpeed = 0.0001f;  // running, but the road barely moves
  scene().Send(ally.object(), "SetAllyPos", sf::Vec3(2, 0, 1));
  EXPECT_EQ(ally.allyPos, sf::Vec3(2, 0, 1));
  const sf::Vec3 start = ally.transform().position();
  runtime().RunFrames(12);
  const sf::Vec3 now = ally.transform().position();
  EXPECT_GT(now.x, start.x + 0.3f) << "it did not steer toward its new slot";
  EXPECT_GT(now.z, start.z + 0.1f);
  // Only the x and z parts are measured: steering runs at speed 5 along the ground.
  EXPECT_NEAR(glm::length(sf::Vec2(ally.desiredVelocity.x, ally.desiredVelocity.z)), 5, 0.01f);
  EXPECT_EQ(ally.recruit->desiredVelocity, ally.desiredVelocity);
}

TEST_F(Soldier, AStoppedSquadHoldsItsSoldiersStill) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  gm->SetIsGameplay(true);
  squad->roadSpeed = 0;
  // The slot lies well away from the soldier, so the zero velocity comes from the stopped road and
  // not from having arrived.
  ally.SetAllyPos({2, 0, 1});
  runtime().RunFrames(6);
  EXPECT_EQ(ally.desiredVelocity, sf::Vec3(0));
  EXPECT_EQ(ally.recruit->desiredVelocity, sf::Vec3(0));
}

TEST_F(Soldier, DieWithDamageKillsItOnceAndTheSurvivorsCloseUpAtOnce) {
  Ally& first = Spawn(-0.4f);
  Ally& doomed = Spawn(0);
  Ally& last = Spawn(0.4f);
  runtime().RunFrames(24);
  ASSERT_EQ(squad->rb.size(), 4u);
  const int vibrationsBefore = Vibrations();

  // No frame runs between this message and the checks below, so removal, reparenting, freezing and
  // the new slots all have to happen within the call. The doomed soldier was at index 2, so the
  // last one moves from 3 to 2 and the order is kept.
  EXPECT_EQ(scene().Send(doomed.object(), "Die", 10), 1);
  EXPECT_TRUE(doomed.isDie);
  ASSERT_EQ(squad->rb.size(), 3u);
  ASSERT_EQ(squad->recruitment.size(), 3u);
  EXPECT_EQ(squad->rb[1].Get(), first.rb.Get());
  EXPECT_EQ(squad->rb[2].Get(), last.rb.Get());
  EXPECT_EQ(squad->recruitment[2].Get(), last.recruit.Get());
  EXPECT_EQ(doomed.transform().parent(), road) << "the dead stay where they fell, on the road";
  EXPECT_FALSE(doomed.col->enabled());
  EXPECT_TRUE(sf::Has(doomed.rb->freeze(), sf::Freeze::All));
  EXPECT_EQ(Vibrations(), vibrationsBefore + 1);
  // Two slots for two survivors: the leader sits in the squad's list but takes no formation slot.
  const auto slots = PlayerControl::FormationSlots(2);
  ExpectNear(first.allyPos, slots[0], "survivor 1 got its new slot in the same frame");
  ExpectNear(last.allyPos, slots[1], "survivor 2 got its new slot in the same frame");

  // A repeated hit must not remove whoever has moved into the freed index, nor vibrate again.
  scene().Send(doomed.object(), "Die", 10);
  EXPECT_EQ(squad->rb.size(), 3u) << "a second death removed another soldier";
  EXPECT_EQ(Vibrations(), vibrationsBefore + 1);
}

TEST_F(Soldier, AnObstacleKillsItAndASecondObstacleDoesNothing) {
  Ally& ally = Spawn(0, 3);
  Ally& bystander = Spawn(0, -3);
  runtime().RunFrames(24);
  auto obstacle = [&](float z) {
    sf::SceneObject& o = scene().CreateObject("Obstacle", road);
    o.SetTag("Obstacle");
    o.transform().SetPosition({0, 0, z});
    auto* box = o.Attach<sf::BoxCollider>();
    box->SetTrigger(true);
    box->SetSize({1, 2, 1});
    // With a height of 2, a centre at y 1 makes the box stand on the road from y 0 to 2.
    box->SetCenter({0, 1, 0});
    return &o;
  };
  const int vibrationsBefore = Vibrations();
  // The position is read after the growth, since the layout may have moved the soldier from its
  // spawn offset.
  obstacle(ally.transform().position().z);
  // A few frames give physics time to report the overlap with the trigger.
  runtime().RunFrames(3);
  EXPECT_TRUE(ally.isDie);
  EXPECT_FALSE(bystander.isDie);
  EXPECT_EQ(squad->rb.size(), 2u);
  EXPECT_EQ(Vibrations(), vibrationsBefore + 1);

  // A second obstacle over the dead soldier: its collider is off, and Die would ignore it anyway.
  obstacle(ally.transform().position().z);
  runtime().RunFrames(3);
  EXPECT_EQ(squad->rb.size(), 2u);
  EXPECT_EQ(Vibrations(), vibrationsBefore + 1);
}

TEST_F(Soldier, SetMaxRadiusKeepsEveryLaterScanAtFifty) {
  Ally& ally = Spawn(0, 0);
  runtime().RunFrames(24);
  gm->SetIsGameplay(true);
  // Tiny but not zero, so the squad counts as running without the road carrying it noticeably.
  squad->roadSpeed = 0.0001f;
  runtime().RunFrame();
  EXPECT_EQ(ally.viewDistance, 4) << "a running squad scans at 4";
  squad->roadSpeed = 0;
  runtime().RunFrame();
  EXPECT_EQ(ally.viewDistance, 12) << "a stopped squad scans at 12";
  scene().Send(ally.object(), "SetMaxRadius");
  // Both speeds are tried because the scan distance otherwise changes with the squad's movement, 4
  // when running and 12 when stopped. After the message neither may replace 50.
  for (float speed : {0.0001f, 0.0f}) {
    squad->roadSpeed = speed;
    runtime().RunFrame();
    EXPECT_EQ(ally.viewDistance, 50);
  }
}

}  // namespace
}  // namespace squadfire::test
