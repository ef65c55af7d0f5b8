// The road and the drag: the road scrolls under the squad only while the level is played, and a
// sideways drag becomes sideways velocity of every body.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "tests/game/gameplay/SquadControlFixture.h"

namespace squadfire::test {
namespace {

// Runs the squad controller through headless frames and reads back the road's position, the
// smoothed input and the bodies' velocities. Level() has to come first, since Leader(), Road() and
// control() all reach through the level it builds; SetIsGameplay(true) then lets the road scroll
// and the drag be read. Drags come from a pointer script that advances with the frames, so the
// frame counts decide which part of a drag a check sees. The fixture switches the leader's own
// scan off, so roadSpeed stays as a test sets it.
class Steering : public SquadControlFixture {};

TEST_F(Steering, RoadScrollsTowardTheCameraAtRoadSpeedOnlyWhileTheLevelIsPlayed) {
  PlayerControl& pc = Level();
  pc.roadSpeed = 7;
  runtime().RunFrames(30);
  EXPECT_FLOAT_EQ(Road().position().z, 0) << "the road stands still before the level starts";

  gm().SetIsGameplay(true);
  // 60 frames of 1/60 second at speed 7 move the road 7 units toward negative z.
  runtime().RunFrames(60);
  EXPECT_NEAR(Road().position().z, -7, 1e-3);

  pc.roadSpeed = 0;  // a fight stops the squad
  runtime().RunFrames(30);
  EXPECT_NEAR(Road().position().z, -7, 1e-3);

  // A speed above zero, so that only the gameplay flag can be what holds the road in this last
  // part.
  pc.roadSpeed = 8;
  gm().SetIsGameplay(false);
  runtime().RunFrames(30);
  EXPECT_NEAR(Road().position().z, -7, 1e-3);
}

TEST_F(Steering, RoadMovesAlongItsOwnBackwardAxis) {
  PlayerControl& pc = Level();
  Road().SetEulerDegrees(sf::Vec3(0, 90, 0));  // its forward is world +x
  pc.roadSpeed = 6;
  gm().SetIsGameplay(true);
  // Half a second at speed 6 is 3 units, backward along the turned axis and so toward negative x.
  // Scrolling along world z would fail both checks.
  runtime().RunFrames(30);
  EXPECT_NEAR(Road().position().x, -3, 1e-3);
  EXPECT_NEAR(Road().position().z, 0, 1e-3);
}

struct DragCase {
  const char* name;
  float fromX;  // the drag goes 600 pixels sideways over 20 frames
  float toX;
  float sign;
};

class SteeringDrag : public SquadControlFixture, public ::testing::WithParamInterface<DragCase> {};

TEST_P(SteeringDrag, DragSteersEveryBodyAndLiftingStopsTheLeaderAtOnce) {
  PlayerControl& pc = Level();
  SlotProbe& soldier = AddProbe(sf::Vec3(0, 0, 4));
  // Index 1 is the probe, as the leader holds index 0. Its own velocity is added to the steering:
  // sideways it gets 0.27 + 0.5 = 0.77 on the right drag and -0.27 + 0.5 = 0.23 on the left one,
  // while z stays 2.
  pc.recruitment[1]->desiredVelocity = sf::Vec3(0.5f, 0, 2);
  gm().SetIsGameplay(true);
  runtime().RunFrame();
  const float startX = Leader().transform().position().x;

  // 600 pixels over 20 frames: 30 pixels, an axis of 3, each frame; the smoothing saturates at 1.
  runtime()
      .input()
      .UseScript()
      .PointerDown(GetParam().fromX, 960)
      .MoveOver({GetParam().toX, 960}, 20)
      .Then()
      .PointerUp();
  runtime().RunFrame();
  EXPECT_TRUE(pc.canMove);
  runtime().RunFrames(18);
  // Exactly 1 needs the length limit applied after the smoothing step toward the axis of 3. Easing
  // toward an axis already cut to 1 would only have reached about 0.96 by now.
  EXPECT_FLOAT_EQ(pc.moveDir.x, GetParam().sign);
  EXPECT_FLOAT_EQ(pc.moveDir.y, 0);
  EXPECT_FLOAT_EQ(pc.moveDir.z, 0);
  const float lateral = GetParam().sign * kFullLateral;
  EXPECT_NEAR(Leader().velocity().x, lateral, 1e-4);
  EXPECT_NEAR(Leader().velocity().y, 0, 1e-4);
  EXPECT_NEAR(Leader().velocity().z, 0, 1e-4);
  sf::RigidBody& body = *soldier.object().Get<sf::RigidBody>();
  EXPECT_NEAR(body.velocity().x, lateral + 0.5f, 1e-4);
  EXPECT_NEAR(body.velocity().z, 2, 1e-4);
  // Multiplying by the sign makes travel in the drag's direction positive for both cases. 18
  // frames at 0.27 units per second give at most about 0.08, so the bound only asks for clear
  // movement.
  EXPECT_GT((Leader().transform().position().x - startX) * GetParam().sign, 0.02f);

  runtime().RunFrames(3);  // the last move, then the lift
  EXPECT_FALSE(pc.canMove);
  EXPECT_FLOAT_EQ(glm::length(Leader().velocity()), 0) << "lifting the finger stops the leader at once";
  EXPECT_FLOAT_EQ(pc.moveDir.x, GetParam().sign) << "the smoothed input keeps its last value";
  EXPECT_NEAR(body.velocity().x, lateral + 0.5f, 1e-4) << "a soldier keeps its velocity until it steers itself";
}

INSTANTIATE_TEST_SUITE_P(BothWays, SteeringDrag,
                         ::testing::Values(DragCase{"Right", 240, 840, 1}, DragCase{"Left", 840, 240, -1}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST_F(Steering, GainFollowsTheScreenDensityAndAMissingDensityKeepsItFinite) {
  struct Case {
    float screenX;
    float lateral;
  };
  // A density of 320 gives 0.02 + 0.125 = 0.145. Zero and negative densities are expected to steer
  // as 160 does, at 0.27, which also rules out a division by zero.
  for (Case c : {Case{320, 0.02f + 40.0f / 320}, Case{0, kFullLateral}, Case{-5, kFullLateral}}) {
    SCOPED_TRACE(c.screenX);
    PlayerControl& pc = Level();
    gm().SetIsGameplay(true);
    runtime().RunFrame();
    EXPECT_FLOAT_EQ(pc.screenX, 160) << "read from the screen before the first frame";
    pc.screenX = c.screenX;
    auto& script = runtime().input().UseScript();
    script.PointerDown(240, 960).MoveOver({840, 960}, 20);
    runtime().RunFrames(15);
    EXPECT_NEAR(Leader().velocity().x, c.lateral, 1e-4);
    script.Then().PointerUp();
    // Together with the 15 frames before, this outlasts the 20-frame drag and its lift, so the
    // next case does not begin with a finger down.
    runtime().RunFrames(10);
    // Takes away the object the squad hangs under, and the squad with it, before the next pass
    // builds its own level.
    runtime().scene().Destroy(&control().transform().parent()->object());
    runtime().RunFrame();
  }
}

TEST_F(Steering, SmoothingFollowsTheAxisAtRunSpeed) {
  PlayerControl& pc = Level();
  gm().SetIsGameplay(true);
  // 3 pixels a frame: an axis of 0.3, below the length limit.
  runtime().input().UseScript().PointerDown(540, 960).MoveOver({600, 960}, 20);
  runtime().RunFrames(2);
  // With a runSpeed of 10, t is 1/6. The first of the two frames only presses, so one smoothing
  // step has run: 0.3 / 6 = 0.05. The next adds a sixth of the remaining 0.25, giving about 0.092.
  const float t = (1.0f / 60.0f) * pc.runSpeed;
  EXPECT_NEAR(pc.moveDir.x, 0.3f * t, 1e-4);
  runtime().RunFrame();
  EXPECT_NEAR(pc.moveDir.x, 0.3f * t + (0.3f - 0.3f * t) * t, 1e-4);
}

TEST_F(Steering, NoSteeringWhileTheLeaderShootsOrAfterTheFinishOrBeforeTheStart) {
  PlayerControl& pc = Level();
  auto& script = runtime().input().UseScript();
  script.PointerDown(240, 960).MoveOver({840, 960}, 20);
  runtime().RunFrames(10);
  EXPECT_FALSE(pc.canMove) << "no input is read before the level starts";
  EXPECT_FLOAT_EQ(pc.moveDir.x, 0);
  script.Then().PointerUp();
  // Lets the first drag run out and lift, so the second one below starts from a fresh press.
  runtime().RunFrames(15);

  gm().SetIsGameplay(true);
  pc.isShoot = true;
  script.PointerDown(240, 960).MoveOver({840, 960}, 20);
  runtime().RunFrames(10);
  // The drag is still read while the leader shoots; only its effect on moveDir and the velocity is
  // held back.
  EXPECT_TRUE(pc.canMove);
  EXPECT_FLOAT_EQ(pc.moveDir.x, 0);
  EXPECT_FLOAT_EQ(glm::length(Leader().velocity()), 0);
}

TEST_F(Steering, FingerLiftedWhileTheLevelStandsStillDoesNotKeepTheSquadSteering) {
  PlayerControl& pc = Level();
  gm().SetIsGameplay(true);
  auto& script = runtime().input().UseScript();
  script.PointerDown(240, 960).MoveOver({840, 960}, 20);
  runtime().RunFrames(15);
  ASSERT_TRUE(pc.canMove);
  gm().SetIsGameplay(false);  // the revive screen
  // The lift falls into the frames where play is off. Once play resumes, canMove must not survive
  // from before the pause, or the squad would keep steering with no finger down.
  script.Then(2).PointerUp();
  runtime().RunFrames(10);
  EXPECT_FLOAT_EQ(glm::length(Leader().velocity()), 0);
  gm().SetIsGameplay(true);
  runtime().RunFrames(5);
  EXPECT_FALSE(pc.canMove);
  EXPECT_FLOAT_EQ(glm::length(Leader().velocity()), 0);
}

TEST_F(Steering, AfterTheFinishLineTheLeaderIsPulledToTheCentreLineAndHeldThere) {
  PlayerControl& pc = Level();
  Leader().transform().SetPosition(sf::Vec3(2, 0, 2));
  pc.isFinish = true;
  gm().SetIsGameplay(true);
  RunSeconds(0.3);
  // From x = 2 the leader must be partway after 0.3 seconds, which rules out both a jump to the
  // centre and no pull at all. By 0.6 seconds it is exactly on the line, and its z is never
  // touched.
  EXPECT_GT(Leader().transform().position().x, 0.5f);
  EXPECT_LT(Leader().transform().position().x, 1.2f);
  RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Leader().transform().position().x, 0);
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(Leader().transform().position().x, 0);
  EXPECT_NEAR(Leader().transform().position().z, 2, 1e-4);
}

TEST_F(Steering, RunParameterFollowsWhetherTheRoadMoves) {
  PlayerControl& pc = Level();
  auto* animator = Leader().object().Get<sf::Animator>();
  ASSERT_NE(animator, nullptr);
  gm().SetIsGameplay(true);
  pc.roadSpeed = 7;
  runtime().RunFrame();
  EXPECT_FLOAT_EQ(animator->GetFloat("run"), 1);
  pc.roadSpeed = 0;
  runtime().RunFrame();
  EXPECT_FLOAT_EQ(animator->GetFloat("run"), 0);
}

TEST_F(Steering, DestroyedBodiesAreSkipped) {
  PlayerControl& pc = Level();
  SlotProbe& soldier = AddProbe(sf::Vec3(0, 0, 4));
  gm().SetIsGameplay(true);
  runtime().scene().Destroy(&soldier.object());
  runtime().input().UseScript().PointerDown(240, 960).MoveOver({840, 960}, 20);
  runtime().RunFrames(10);
  // The destroyed body keeps its place in the list, so every loop over rb has to test its entries.
  // The calls below go through the list with that dead entry in it.
  EXPECT_EQ(pc.rb.size(), 2u);
  pc.Win();
  pc.SetAllyPosNoDelay();
  EXPECT_NEAR(Leader().velocity().x, kFullLateral, 1e-4);
}

}  // namespace
}  // namespace squadfire::test
