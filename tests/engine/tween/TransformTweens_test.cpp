// The transform kinds: world and local moves, single axes, blendable moves, scale, rotation the
// short way, and punches that end exactly where they began.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::TweenFixture;
using TransformTweens = TweenFixture;

// Starts tweens on transforms, steps the runtime a fixed number of frames and compares the
// resulting pose with the expected one. The counts treat a frame as 1/60 s, so 30 frames finish a
// 0.5 s tween. Rotations are judged by heading, taken from the turned forward vector as a signed
// angle between -180 and 180, or by a quaternion dot product. The punch tests run once per
// elasticity case and demand the exact starting value at the end.
float YawDegrees(const Quat& q) {
  const Vec3 f = q * kForward;
  return glm::degrees(std::atan2(f.x, f.z));
}

TEST_F(TransformTweens, WorldAndLocalMovesReachTheirEndsUnderAMovedParent) {
  SceneObject& parent = runtime.scene().CreateObject("parent");
  parent.transform().SetPosition({100, 0, 0});
  SceneObject& child = runtime.scene().CreateObject("child", &parent.transform());
  // The target is in world space: under a parent at x = 100 the child's local x must end at 1 -
  // 100 = -99. Writing the target as a local position would put the child at world x 101.
  tweens.Move(child.transform(), {1, 2, 3}, 0.5f);
  tweens.MoveLocal(transform, {4, 5, 6}, 0.5f);
  runtime.RunFrames(30);
  EXPECT_NEAR(glm::distance(child.transform().position(), Vec3(1, 2, 3)), 0, 1e-4f);
  EXPECT_EQ(transform.localPosition(), Vec3(4, 5, 6));
}

TEST_F(TransformTweens, SingleAxisMovesOfOneTransformBothTakeEffect) {
  transform.SetPosition({0, 0, 7});
  tweens.MoveX(transform, 2, 0.5f);
  // This one runs 30 frames longer than the x move. It must leave x at 2 and z at 7, so it cannot
  // write back a whole position remembered from its start.
  tweens.MoveY(transform, 3, 1);
  runtime.RunFrames(60);
  EXPECT_EQ(transform.position(), Vec3(2, 3, 7));
}

TEST_F(TransformTweens, BlendableMovesAddTheirOffsetsTogether) {
  transform.SetPosition({1, 1, 1});
  tweens.MoveBy(transform, {4, 0, 0}, 1).Ease(Ease::Linear);
  tweens.MoveBy(transform, {2, 6, 0}, 0.5f).Ease(Ease::Linear);
  runtime.RunFrames(15);  // a quarter of the first, half of the second
  EXPECT_NEAR(glm::distance(transform.position(), Vec3(1 + 1 + 1, 1 + 3, 1)), 0, 1e-3f);
  // 60 frames in total: the first move reaches its full 4, while the second ended at frame 30 and
  // its 2 and 6 must stay in the sum.
  runtime.RunFrames(45);
  EXPECT_NEAR(glm::distance(transform.position(), Vec3(1 + 4 + 2, 1 + 6, 1)), 0, 1e-4f);
}

TEST_F(TransformTweens, BlendableMoveLeavesRoomForOtherCodeMovingTheSameObject) {
  tweens.MoveLocalBy(transform, {0, 0, 10}, 1);
  runtime.RunFrames(30);
  // The 5 survives only if the tween adds its steps to the current position; writing start plus
  // offset would wipe it out.
  transform.SetLocalPosition(transform.localPosition() + Vec3(5, 0, 0));  // e.g. the player steering
  runtime.RunFrames(30);
  EXPECT_NEAR(glm::distance(transform.localPosition(), Vec3(5, 0, 10)), 0, 1e-4f);
}

TEST_F(TransformTweens, ScaleVectorAndUniform) {
  SceneObject& other = runtime.scene().CreateObject("other");
  tweens.Scale(transform, Vec3(1, 2, 3), 0.25f);
  tweens.Scale(other.transform(), 0.5f, 0.25f);
  runtime.RunFrames(15);
  EXPECT_EQ(transform.localScale(), Vec3(1, 2, 3));
  EXPECT_EQ(other.transform().localScale(), Vec3(0.5f));
}

TEST_F(TransformTweens, RotateTakesTheShortWayRound) {
  transform.SetRotation(EulerDegrees({0, 10, 0}));
  tweens.Rotate(transform, Vec3(0, 350, 0), 1).Ease(Ease::Linear);
  // Both begin outside the range YawDegrees can return, so the first sample replaces them.
  float lowest = 360, highest = -360;
  for (int i = 0; i < 60; ++i) {
    runtime.RunFrame();
    lowest = std::min(lowest, YawDegrees(transform.rotation()));
    highest = std::max(highest, YawDegrees(transform.rotation()));
    if (i == 29) {
      EXPECT_NEAR(YawDegrees(transform.rotation()), 0, 0.05f);  // halfway through 20°, not 170°
    }
  }
  // Going from 10 to 350 the long way would pass through 180 and break these bounds. The extra
  // 0.01 absorbs rounding.
  EXPECT_GT(lowest, -10.01f);
  EXPECT_LT(highest, 10.01f);
  // A yaw of 350 reads as -10 here, because atan2 gives signed angles.
  EXPECT_NEAR(YawDegrees(transform.rotation()), -10, 1e-3f);
}

TEST_F(TransformTweens, RotateLocalToAQuaternionEndsOnIt) {
  const Quat end = glm::angleAxis(glm::radians(120.0f), glm::normalize(Vec3(1, 1, 0)));
  // OutBack overshoots before it settles, so the last frame has to land on the end itself.
  tweens.RotateLocal(transform, end, 0.5f).Ease(Ease::OutBack);
  runtime.RunFrames(30);
  // A quaternion and its negative are the same rotation, so a dot product of -1 is as good as 1.
  EXPECT_NEAR(std::abs(glm::dot(transform.localRotation(), end)), 1, 1e-6f);
}

struct PunchCase {
  const char* name;
  float elasticity;
  bool swingsBackPastTheStart;
};

class Punch : public TweenFixture, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punch, PositionShakesAroundTheStartAndEndsExactlyOnIt) {
  const Vec3 start{0.3f, -1.7f, 2.9f};
  transform.SetLocalPosition(start);
  tweens.PunchPosition(transform, {0, 1, 0}, 0.5f, 5, GetParam().elasticity);
  // Offsets from the start, not positions; a side the punch never visits stays at 0.
  float lowest = 0, highest = 0;
  for (int i = 0; i < 30; ++i) {
    runtime.RunFrame();
    lowest = std::min(lowest, transform.localPosition().y - start.y);
    highest = std::max(highest, transform.localPosition().y - start.y);
  }
  EXPECT_GT(highest, 0.5f);
  EXPECT_LE(highest, 1.0f);
  // Full elasticity must dip more than 0.3 below the start. Without elasticity the object stays on
  // the punched side, and 1e-5 only allows for float rounding in the subtraction.
  if (GetParam().swingsBackPastTheStart) {
    EXPECT_LT(lowest, -0.3f);
  } else {
    EXPECT_GT(lowest, -1e-5f);
  }
  // Exact on purpose: any residue from adding and removing offsets would show here and pile up
  // over repeated punches.
  EXPECT_EQ(transform.localPosition(), start);
}

TEST_P(Punch, ScaleEndsExactlyOnItsStart) {
  const Vec3 start{1.1f, 0.9f, 1.3f};
  transform.SetLocalScale(start);
  tweens.PunchScale(transform, Vec3(0.37f), 0.4f, 7, GetParam().elasticity);
  // 0.4 s is 24 frames, so frame 11 falls inside the punch and the 13 after it finish it. The
  // check in between proves that the scale really moved.
  runtime.RunFrames(11);
  EXPECT_NE(transform.localScale(), start);
  runtime.RunFrames(13);
  EXPECT_EQ(transform.localScale(), start);
}

INSTANTIATE_TEST_SUITE_P(Elasticities, Punch,
                         ::testing::Values(PunchCase{"Full", 1, true}, PunchCase{"None", 0, false}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(TransformTweens, PunchRotationReturnsToItsStart) {
  const Quat start = EulerDegrees({10, 20, 30});
  transform.SetLocalRotation(start);
  tweens.PunchRotation(transform, {0, 45, 0}, 0.5f);
  runtime.RunFrames(4);
  // A dot product of 0.9999 corresponds to a turn of about 1.6 degrees, so the punch must have
  // turned the object further than that by frame 4.
  EXPECT_LT(std::abs(glm::dot(transform.localRotation(), start)), 0.9999f);
  runtime.RunFrames(26);
  EXPECT_NEAR(std::abs(glm::dot(transform.localRotation(), start)), 1, 1e-6f);
}

TEST_F(TransformTweens, BadPunchSettingsAreWarnedAboutAndStillEndOnTheStart) {
  test::LogRecorder warnings;
  tweens.PunchPosition(transform, {1, 0, 0}, 0.2f, 0, 3);
  // One warning each for the 0 and the elasticity of 3. The recorder has to exist before the call
  // to catch them.
  EXPECT_EQ(warnings.Problems().size(), 2u);
  runtime.RunFrames(12);
  EXPECT_EQ(transform.localPosition(), Vec3(0));
}

}  // namespace
}  // namespace sf
