// The ring formation in front of the leader, its once-per-second limit, and the win message.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/gameplay/SquadControlFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Probe soldiers record each slot and win message they receive, so the tests can compare what the
// squad controller sends with the positions it computes. The controller's body list holds the
// leader at index 0 and the soldiers after it, which makes soldier j the receiver of slot j - 1.
// SetAllyPosNoDelay sends the layout at once, while SetAllyPos sends it only when its one-second
// timer is due. FormationSlots and GetXPos are static, so some tests check their values with no
// level at all.
class Formation : public SquadControlFixture {
 protected:
  /// The squad with `m` probe soldiers behind the leader.
  std::vector<SlotProbe*> Squad(int m) {
    Level();
    std::vector<SlotProbe*> probes;
    for (int j = 0; j < m; ++j) probes.push_back(&AddProbe(sf::Vec3(3 * (j + 1), 0, -5)));
    return probes;
  }
};

struct SlotCase {
  int soldiers;
  // The second component, named y in Vec2, holds the z coordinate.
  std::vector<sf::Vec2> slots;  // (x, z) after the shift, to two places
};

class FormationSlots : public Formation, public ::testing::WithParamInterface<SlotCase> {};

// The first ring has radius 0.6 and slots 72 degrees apart around a centre slot. With six soldiers
// the rearmost slot lies at z -0.57, so all are shifted by 0.57 + 0.6 = 1.17, and the third
// soldier lands at 0.57 + 1.17 = 1.74. With three soldiers no slot lies behind the centre, so the
// shift is only 0.6.
TEST_P(FormationSlots, EachSoldierIsSentItsRingSlotInFrontOfTheLeader) {
  const SlotCase& c = GetParam();
  std::vector<SlotProbe*> probes = Squad(c.soldiers);
  LogRecorder log;
  control().SetAllyPosNoDelay();
  EXPECT_EQ(log.Problems().size(), 0u);
  ASSERT_EQ(probes.size(), c.slots.size());
  for (std::size_t j = 0; j < probes.size(); ++j) {
    ASSERT_EQ(probes[j]->slots.size(), 1u) << "soldier " << j + 1;
    const sf::Vec3 v = probes[j]->slots[0];
    EXPECT_NEAR(v.x, c.slots[j].x, 0.005) << "soldier " << j + 1;
    EXPECT_FLOAT_EQ(v.y, 0) << "soldier " << j + 1;
    EXPECT_NEAR(v.z, c.slots[j].y, 0.005) << "soldier " << j + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(
    WorkedValues, FormationSlots,
    ::testing::Values(
        SlotCase{1, {{0, 0.6f}}}, SlotCase{2, {{0, 0.6f}, {0.6f, 0.6f}}},
        SlotCase{3, {{0, 0.6f}, {0.6f, 0.6f}, {0.19f, 1.17f}}},
        SlotCase{6, {{0, 1.17f}, {0.6f, 1.17f}, {0.19f, 1.74f}, {-0.49f, 1.52f}, {-0.49f, 0.82f}, {0.19f, 0.6f}}},
        // The seventh opens the second ring on the x axis and leaves the first six where they were.
        SlotCase{7,
                 {{0, 1.17f},
                  {0.6f, 1.17f},
                  {0.19f, 1.74f},
                  {-0.49f, 1.52f},
                  {-0.49f, 0.82f},
                  {0.19f, 0.6f},
                  {1.0f, 1.17f}}}),
    [](const auto& c) { return std::to_string(c.param.soldiers) + "Soldiers"; });

TEST(FormationRings, RingsGrowByFourSlotsAndFourTenthsOfRadius) {
  // 1 centre + 5 + 9 + 13: soldier 29 opens the fourth ring, radius 1.8, on the x axis.
  const std::vector<sf::Vec3> slots = PlayerControl::FormationSlots(29);
  ASSERT_EQ(slots.size(), 29u);
  const float shift = slots[0].z;        // the centre slot's z after the shift is -zmin + 0.6
  // Indexes 6, 15 and 28 follow from the ring sizes: 1 + 5 = 6, 6 + 9 = 15 and 15 + 13 = 28. The
  // radii are 1.0, 1.4 and 1.8.
  EXPECT_NEAR(slots[6].x, 1.0f, 1e-4);   // first of ring 2
  EXPECT_NEAR(slots[15].x, 1.4f, 1e-4);  // first of ring 3
  EXPECT_NEAR(slots[28].x, 1.8f, 1e-4);  // first of ring 4
  // A slot on the x axis has the same z as the centre.
  EXPECT_NEAR(slots[28].z, shift, 1e-4);
  float zmin = slots[0].z;
  for (const auto& s : slots) zmin = std::min(zmin, s.z);
  EXPECT_NEAR(zmin, 0.6f, 1e-5) << "the rearmost soldier stands 0.6 in front of the leader";
  EXPECT_TRUE(PlayerControl::FormationSlots(0).empty());
}

// The squad goes from 40 soldiers down to 25 and then up to 55. After each change the last slot
// sent to every remaining soldier must match a fresh computation for the current size, so nothing
// may linger from a larger or smaller layout.
TEST_F(Formation, EveryLayoutSendsExactlyTheSlotsOfTheSquadsSizeAsItShrinksAndGrows) {
  std::vector<SlotProbe*> probes = Squad(40);
  PlayerControl& pc = control();
  auto layOutAndCheck = [&](const char* when) {
    SCOPED_TRACE(when);
    pc.SetAllyPosNoDelay();
    // The leader takes up one entry of the list but gets no slot.
    const int m = static_cast<int>(pc.rb.size()) - 1;
    const std::vector<sf::Vec3> expected = PlayerControl::FormationSlots(m);
    for (int j = 1; j <= m; ++j) {
      auto* probe = pc.rb[static_cast<std::size_t>(j)]->object().Get<SlotProbe>();
      ASSERT_FALSE(probe->slots.empty());
      EXPECT_EQ(probe->slots.back(), expected[static_cast<std::size_t>(j - 1)]) << "soldier " << j << " of " << m;
    }
  };
  layOutAndCheck("forty");
  // Soldiers fall one after another, as in a fight: the list shrinks from its middle.
  for (int fallen = 0; fallen < 15; ++fallen) {
    pc.rb.erase(pc.rb.begin() + 3);
    // Both lists are indexed by the same soldier, so the same position has to leave each of them.
    pc.recruitment.erase(pc.recruitment.begin() + 3);
    layOutAndCheck("after a fall");
  }
  for (int j = 0; j < 30; ++j) probes.push_back(&AddProbe(sf::Vec3(0, 0, -5)));
  layOutAndCheck("grown past forty");
}

// With only the leader in the list, neither call may send a slot message; one sent to an object
// that does not handle it would be logged as a problem.
TEST_F(Formation, LoneLeaderIsSentNothing) {
  Squad(0);
  LogRecorder log;
  control().SetAllyPosNoDelay();
  control().SetAllyPos();
  EXPECT_EQ(log.Problems().size(), 0u) << "no message without a receiver";
}

// The level must be playing, since the timer advances only then. The immediate layout at half a
// second neither restarts nor uses up the wait, so the next delayed one becomes due a second after
// the first.
TEST_F(Formation, DelayedLayoutRunsAtMostOncePerSecondOfPlayAndTheImmediateOneLeavesTheTimer) {
  std::vector<SlotProbe*> probes = Squad(2);
  PlayerControl& pc = control();
  gm().SetIsGameplay(true);
  pc.SetAllyPos();
  EXPECT_EQ(probes[0]->slots.size(), 1u) << "the first delayed layout comes at once";
  EXPECT_FLOAT_EQ(pc.setAllyDelay, 0);
  pc.SetAllyPos();
  EXPECT_EQ(probes[0]->slots.size(), 1u);

  runtime().RunFrames(30);
  pc.SetAllyPos();
  EXPECT_EQ(probes[0]->slots.size(), 1u) << "half a second later: still nothing";
  const float timer = pc.setAllyDelay;
  pc.SetAllyPosNoDelay();
  EXPECT_EQ(probes[0]->slots.size(), 2u);
  EXPECT_FLOAT_EQ(pc.setAllyDelay, timer);

  // Together with the earlier 30 frames this makes 61, just over one second.
  runtime().RunFrames(31);
  pc.SetAllyPos();
  EXPECT_EQ(probes[0]->slots.size(), 3u);
  EXPECT_EQ(probes[1]->slots.size(), 3u);
}

// Two seconds without play add nothing to the timer; half a second of play then adds exactly that
// much.
TEST_F(Formation, TimerStandsStillWhileTheLevelIsNotPlayed) {
  Squad(1);
  PlayerControl& pc = control();
  pc.setAllyDelay = 0;
  runtime().RunFrames(120);
  EXPECT_FLOAT_EQ(pc.setAllyDelay, 0);
  gm().SetIsGameplay(true);
  runtime().RunFrames(30);
  EXPECT_NEAR(pc.setAllyDelay, 0.5f, 1e-4);
}

TEST_F(Formation, WinIsSentToEveryBodyTheLeaderIncluded) {
  std::vector<SlotProbe*> probes = Squad(3);
  LogRecorder log;
  control().Win();
  for (SlotProbe* p : probes) EXPECT_EQ(p->wins, 1);
  // The leader carries no probe, so its answer is checked through the log, which would report a
  // Win message that found no receiver.
  EXPECT_EQ(log.CountProblems("Win"), 0) << "the leader answers too";
}

// The array is indexed by lane id: odd ids lie on the positive side and the following even id
// mirrors them. Ids -1, 0 and 9 fall outside the eight lanes and give the centre.
TEST(LaneTable, GivesTheEightLanesAndZeroElsewhere) {
  const float lanes[] = {0, 0.5f, -0.5f, 1.1f, -1.1f, 1.6f, -1.6f, 2.4f, -2.4f, 0};
  for (int id = 0; id <= 9; ++id) EXPECT_FLOAT_EQ(PlayerControl::GetXPos(id), lanes[id]) << "id " << id;
  EXPECT_FLOAT_EQ(PlayerControl::GetXPos(-1), 0);
}

}  // namespace
}  // namespace squadfire::test
