// Doubling and tripling the squad with the cooldown, and the count bubble over the squad.
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Ally.h"
#include "tests/game/gameplay/SquadControlFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Drives the squad controller on a level built by the shared fixture and reads back the body list,
// the cooldown flag and the count bubble. The multiply tests grow a squad of four, call
// MultiplyAll and compare list sizes and positions, relying on new bodies being appended behind
// the old ones. The bubble tests change the number of bodies, the leader's position or the worn
// colour, then check the text, the placement or the picture. Frames are run only where the effect
// depends on game time or on a per-frame update.
class Multiply : public SquadControlFixture {
 protected:
  /// The leader and three soldiers grown next to it.
  PlayerControl& SquadOfFour() {
    // Level() starts with the leader alone, so three grown soldiers make four bodies. They come
    // from the leader's Recruitment, as later ones do, and take list places 1 to 3.
    PlayerControl& pc = Level();
    for (int i = 0; i < 3; ++i) pc.recruitment[0]->SpawnAlly(0, 0.3f);
    EXPECT_EQ(pc.rb.size(), 4u);
    return pc;
  }
};

// One gate effect and the total body count expected after it; the name becomes the suffix of the
// generated test's name.
struct MultiplyCase {
  const char* name;
  MULTIPLIER gate;
  std::size_t bodiesAfter;  // from a squad of 4
};

// Joins the squad helper with the parameter source, so that a parameterised test can call
// SquadOfFour().
class MultiplyGates : public Multiply, public ::testing::WithParamInterface<MultiplyCase> {};

// Bodies and recruitment entries must grow in step, and the cooldown must start even when the
// effect adds nobody.
TEST_P(MultiplyGates, EveryBodyOfTheSquadGetsItsNewSoldiers) {
  PlayerControl& pc = SquadOfFour();
  pc.MultiplyAll(GetParam().gate);
  EXPECT_EQ(pc.rb.size(), GetParam().bodiesAfter);
  EXPECT_EQ(pc.recruitment.size(), GetParam().bodiesAfter);
  EXPECT_FALSE(pc.canMultiply);
  // Places 0 to 3 hold the old squad, so checking starts at 4. For the two additive cases the list
  // stays at four and the loop does not run.
  for (std::size_t i = 4; i < pc.rb.size(); ++i) {
    ASSERT_TRUE(pc.rb[i]);
    auto* ally = pc.rb[i]->object().Get<Ally>();
    ASSERT_NE(ally, nullptr);
    EXPECT_TRUE(ally->isMember);
    EXPECT_EQ(&pc.rb[i]->transform().parent()->object(), &pc.object());
  }
}

// Times2 gives 4 x 2 = 8 and Times3 gives 4 x 3 = 12. The additive effects leave the squad at 4
// here: MultiplyAll grows nobody for them.
INSTANTIATE_TEST_SUITE_P(Gates, MultiplyGates,
                         ::testing::Values(MultiplyCase{"Times2", MULTIPLIER::TIMES_2, 8},
                                           MultiplyCase{"Times3", MULTIPLIER::TIMES_3, 12},
                                           MultiplyCase{"Add2", MULTIPLIER::ADD_2, 4},
                                           MultiplyCase{"Add10", MULTIPLIER::ADD_10, 4}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Multiply, NewSoldiersStandJustInFrontOfTheBodyTheyCameFrom) {
  PlayerControl& pc = SquadOfFour();
  std::vector<sf::Vec3> before;
  // The starting positions are kept as values, taken before the call, so each offset is measured
  // from where the body stood.
  for (std::size_t i = 0; i < 4; ++i) before.push_back(pc.rb[i]->transform().position());

  pc.MultiplyAll(MULTIPLIER::TIMES_2);
  ASSERT_EQ(pc.rb.size(), 8u);
  for (std::size_t i = 0; i < 4; ++i) {
    // Doubling appends one copy per body in list order, so the copy of body i is at 4 + i.
    // Sideways it may land anywhere within 0.4; ahead it is a fixed 0.3.
    const sf::Vec3 offset = pc.rb[4 + i]->transform().position() - before[i];
    EXPECT_GE(offset.x, -0.4f - 1e-5f) << "copy of body " << i;
    EXPECT_LE(offset.x, 0.4f + 1e-5f) << "copy of body " << i;
    EXPECT_NEAR(offset.y, 0, 1e-5) << "copy of body " << i;
    EXPECT_NEAR(offset.z, 0.3f, 1e-5) << "copy of body " << i;
  }
}

TEST_F(Multiply, TriplingPutsTwoSoldiersBesideEachBody) {
  PlayerControl& pc = SquadOfFour();
  const sf::Vec3 leader = Leader().transform().position();
  pc.MultiplyAll(MULTIPLIER::TIMES_3);
  ASSERT_EQ(pc.rb.size(), 12u);
  // The leader's two come first, left then right.
  const sf::Vec3 left = pc.rb[4]->transform().position() - leader;
  const sf::Vec3 right = pc.rb[5]->transform().position() - leader;
  EXPECT_NEAR(left.x, -0.4f, 1e-5);
  EXPECT_NEAR(left.z, 0.3f, 1e-5);
  EXPECT_NEAR(right.x, 0.4f, 1e-5);
  EXPECT_NEAR(right.z, 0.3f, 1e-5);
}

// The cooldown is one second and 30 frames are half of it. The refused calls must not restart it:
// 30 + 32 = 62 frames after the first gate it has run out, and tripling the 8 bodies gives 24.
TEST_F(Multiply, SecondGateWithinASecondAddsNothingAndOneAfterItWorksAgain) {
  PlayerControl& pc = SquadOfFour();
  pc.MultiplyAll(MULTIPLIER::TIMES_2);
  ASSERT_EQ(pc.rb.size(), 8u);
  pc.MultiplyAll(MULTIPLIER::TIMES_3);
  EXPECT_EQ(pc.rb.size(), 8u) << "same frame";
  runtime().RunFrames(30);
  pc.MultiplyAll(MULTIPLIER::TIMES_3);
  EXPECT_EQ(pc.rb.size(), 8u) << "half a second later";
  EXPECT_FALSE(pc.canMultiply);

  runtime().RunFrames(32);
  EXPECT_TRUE(pc.canMultiply);
  pc.MultiplyAll(MULTIPLIER::TIMES_3);
  EXPECT_EQ(pc.rb.size(), 24u);
}

TEST_F(Multiply, CooldownRunsInGameTimeAlsoForAnOtherValue) {
  PlayerControl& pc = Level();
  pc.MultiplyAll(MULTIPLIER::ADD_5);
  EXPECT_FALSE(pc.canMultiply);
  // At time scale 0, 120 frames pass without any game time, so a cooldown counted in frames or
  // real time would have ended here.
  runtime().clock().SetTimeScale(0);
  runtime().RunFrames(120);
  EXPECT_FALSE(pc.canMultiply) << "game time stood still";
  runtime().clock().SetTimeScale(1);
  // One frame more than the 60 that make up a second, which leaves room for rounding in the summed
  // frame times.
  runtime().RunFrames(61);
  EXPECT_TRUE(pc.canMultiply);
}

// One leader and one soldier tripled make 2 x 3 = 6 bodies, hence five slots. The leader has no
// slot, so soldier j is compared with slot j - 1.
TEST_F(Multiply, GrownSoldiersGetTheirSlotsFromOneDelayedLayout) {
  PlayerControl& pc = Level();
  gm().SetIsGameplay(true);
  pc.recruitment[0]->SpawnAlly(0, 0.3f);
  pc.MultiplyAll(MULTIPLIER::TIMES_3);
  ASSERT_EQ(pc.rb.size(), 6u);
  RunSeconds(0.4);  // every soldier has grown; the first growth laid them all out
  const std::vector<sf::Vec3> slots = PlayerControl::FormationSlots(5);
  for (std::size_t j = 1; j < pc.rb.size(); ++j) {
    auto* ally = pc.rb[j]->object().Get<Ally>();
    ASSERT_NE(ally, nullptr);
    EXPECT_NEAR(ally->allyPos.x, slots[j - 1].x, 1e-5) << "soldier " << j;
    EXPECT_NEAR(ally->allyPos.z, slots[j - 1].z, 1e-5) << "soldier " << j;
  }
  EXPECT_LT(pc.setAllyDelay, 0.2f);
}

class Bubble : public SquadControlFixture {};

// The text is the body count less the leader. Five soldiers still give ring 0, the sixth gives
// ring 1, and eleven give ring 2.
struct BubbleCase {
  int bodies;
  const char* text;
  int ring;  // k of the bubble's placement
};

class BubbleCount : public SquadControlFixture, public ::testing::WithParamInterface<BubbleCase> {};

TEST_P(BubbleCount, ShowsTheSoldiersAndFloatsAheadAsTheFormationGrows) {
  PlayerControl& pc = Level();
  // Starts at 1 because the leader already counts as a body; the case with one body adds no probe
  // and shows "0".
  for (int i = 1; i < GetParam().bodies; ++i) AddProbe(sf::Vec3(3 * i, 0, -5));
  runtime().RunFrame();  // before the level starts, too
  auto* count = pc.troopCount.Get();
  ASSERT_NE(count, nullptr);
  EXPECT_EQ(count->text(), GetParam().text);
  const sf::Vec3 leader = Leader().transform().position();
  const sf::Vec3 at = pc.bubble->transform().parent()->position();
  EXPECT_NEAR(at.x, leader.x, 1e-5);
  EXPECT_NEAR(at.y, 1.5f, 1e-5);
  // The bubble floats halfway between the leader and a point ahead of it. With the leader at z =
  // 0, ring 2 gives (1.2 + 0.6) / 2 = 0.9.
  EXPECT_NEAR(at.z, (0.6f * static_cast<float>(GetParam().ring) + 0.6f + leader.z) * 0.5f, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(Sizes, BubbleCount,
                         ::testing::Values(BubbleCase{1, "0", 0}, BubbleCase{6, "5", 0}, BubbleCase{7, "6", 1},
                                           BubbleCase{12, "11", 2}),
                         [](const auto& c) { return std::to_string(c.param.bodies) + "Bodies"; });

TEST_F(Bubble, FollowsTheLeaderSideways) {
  PlayerControl& pc = Level();
  Leader().transform().SetPosition(sf::Vec3(-1.5f, 0, 2));
  runtime().RunFrame();
  EXPECT_NEAR(pc.bubble->transform().parent()->position().x, -1.5f, 1e-5);
}

TEST_F(Bubble, ChangeBubbleShowsThePictureOfTheColourAndKeepsItForAnUnknownOne) {
  PlayerControl& pc = Level();
  ASSERT_EQ(pc.bubbleSpr.size(), 2u);
  // Picture 1 is chosen first, so that a fallback to picture 0 on a bad index would show up below.
  // With two pictures, 2 and -1 lie just outside the range on either side.
  pc.ChangeBubble(1);
  EXPECT_EQ(pc.bubble->sprite(), pc.bubbleSpr[1]);
  LogRecorder log;
  pc.ChangeBubble(2);
  pc.ChangeBubble(-1);
  EXPECT_EQ(pc.bubble->sprite(), pc.bubbleSpr[1]);
  EXPECT_EQ(log.CountProblems("ChangeBubble"), 2);
}

TEST_F(Bubble, LevelLoadDressesTheBubbleInTheWornColour) {
  // The colour has to be set before Level(), since it is the loading of the level that reads it.
  gm().SetSkinUsedColor(1);
  PlayerControl& pc = Level();
  EXPECT_EQ(pc.bubble->sprite(), pc.bubbleSpr[1]);
  EXPECT_EQ(pc.road.Get(), &Road());
}

}  // namespace
}  // namespace squadfire::test
