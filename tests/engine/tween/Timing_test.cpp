// When tweens move: the default easing, delays, game time against real time, zero durations,
// loops, and when the completion runs.
#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

using test::TweenFixture;
using Timing = TweenFixture;

TEST_F(Timing, DefaultEaseIsOutQuadraticAtMidTime) {
  tweens.MoveX(transform, 10, 1);
  runtime.RunFrames(30);  // 0.5 s: 1 − (1 − 0.5)² = 0.75
  EXPECT_NEAR(transform.position().x, 7.5f, 1e-3f);
  runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(transform.position().x, 10);
}

TEST_F(Timing, ChosenEaseReplacesTheDefault) {
  tweens.MoveX(transform, 10, 1).Ease(Ease::Linear);
  // A quarter of the way gives 2.5 on a straight line, where the default ease would already be at
  // 10 × (1 - 0.75²) = 4.375.
  runtime.RunFrames(15);
  EXPECT_NEAR(transform.position().x, 2.5f, 1e-3f);
}

TEST_F(Timing, DelayHoldsTheValueAndTheStartIsReadWhenTheDelayEnds) {
  tweens.MoveX(transform, 10, 1).Delay(0.5f).Ease(Ease::Linear);
  runtime.RunFrames(15);
  EXPECT_EQ(transform.position().x, 0);
  transform.SetPosition({4, 0, 0});  // moved during the delay: the tween starts from here
  runtime.RunFrames(15 + 30);        // delay over, then half the duration
  // Halfway from 4 to 10 is 7. A start read when the tween was made would give 5.
  EXPECT_NEAR(transform.position().x, 7.0f, 0.01f);
  runtime.RunFrames(30);
  EXPECT_FLOAT_EQ(transform.position().x, 10);
}

TEST_F(Timing, GameTimeTweenStandsStillAtTimeScaleZeroWhileRealTimeTweenGoesOn) {
  SceneObject& other = runtime.scene().CreateObject("menu");
  // Frozen before either tween starts, so the first gets no game time at all and still needs its
  // full 60 frames once the scale is back to 1.
  runtime.clock().SetTimeScale(0);
  tweens.MoveX(transform, 10, 1);
  bool realDone = false;
  tweens.MoveX(other.transform(), 10, 1).SetRealTime().Then([&] { realDone = true; });
  runtime.RunFrames(30);
  EXPECT_EQ(transform.position().x, 0);
  EXPECT_NEAR(other.transform().position().x, 7.5f, 1e-3f);
  runtime.RunFrames(30);
  EXPECT_TRUE(realDone);
  EXPECT_EQ(transform.position().x, 0);
  runtime.clock().SetTimeScale(1);
  runtime.RunFrames(60);
  EXPECT_FLOAT_EQ(transform.position().x, 10);
}

TEST_F(Timing, ZeroDurationCompletesAtTheEndValueOnTheNextAdvanceEvenWithTimeFrozen) {
  // With time frozen the tween advances by nothing, so completion cannot depend on time having
  // passed.
  runtime.clock().SetTimeScale(0);
  int done = 0;
  tweens.Move(transform, {1, 2, 3}, 0).Then([&] { ++done; });
  EXPECT_EQ(done, 0);  // never inside the call that starts it
  EXPECT_EQ(transform.position(), Vec3(0));
  runtime.RunFrame();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(transform.position(), Vec3(1, 2, 3));
}

TEST_F(Timing, CompletionRunsOnceAfterTheEndValueIsSet) {
  std::vector<float> seen;
  // Records the position seen from inside the completion, which shows that the end value was
  // written before the callback ran.
  tweens.MoveY(transform, 5, 0.5f).Then([&] { seen.push_back(transform.position().y); });
  // One frame short of the 30 that 0.5 s takes, which pins the completion to the very last frame.
  runtime.RunFrames(29);
  EXPECT_TRUE(seen.empty());
  runtime.RunFrames(1);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0], 5.0f);
  runtime.RunFrames(60);
  EXPECT_EQ(seen.size(), 1u);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(Timing, YoyoLoopsGoThereAndBackAndCompleteOnceAtTheEnd) {
  int done = 0;
  // The count is the total number of plays: 2 means once there and once back, 60 frames in all,
  // ending where it began.
  tweens.MoveX(transform, 4, 0.5f).Ease(Ease::Linear).Repeat(2, Repeat::Alternate).Then([&] { ++done; });
  runtime.RunFrames(30);
  EXPECT_NEAR(transform.position().x, 4, 1e-3f);
  runtime.RunFrames(15);
  // Frame 45 is halfway through the return play, so the value is back at 2.
  EXPECT_NEAR(transform.position().x, 2, 1e-2f);
  EXPECT_EQ(done, 0);
  runtime.RunFrames(15);
  EXPECT_EQ(done, 1);
  EXPECT_EQ(transform.position().x, 0);
}

TEST_F(Timing, RestartLoopsJumpBackToTheStartAndForeverNeverCompletes) {
  bool done = false;
  // A count of -1 repeats without end, so the completion never runs and the handle keeps reporting
  // a running tween.
  auto tween = tweens.MoveX(transform, 4, 0.5f).Ease(Ease::Linear).Repeat(-1).Then([&] { done = true; });
  runtime.RunFrames(30 * 7 + 15);  // seven plays and a half
  EXPECT_NEAR(transform.position().x, 2, 1e-2f);
  EXPECT_FALSE(done);
  EXPECT_TRUE(tween.Running());
}

TEST_F(Timing, BadTimesAreWarnedAboutAndTakenAsNone) {
  test::LogRecorder warnings;
  bool done = false;
  // The negative duration and the NaN delay each cause one warning and count as zero, so the tween
  // finishes in the next frame.
  tweens.MoveX(transform, 3, -1).Delay(std::nanf("")).Then([&] { done = true; });
  EXPECT_EQ(warnings.Problems().size(), 2u);
  runtime.RunFrame();
  EXPECT_TRUE(done);
  EXPECT_EQ(transform.position().x, 3);
}

TEST_F(Timing, HandleOfAFinishedTweenIsInertAndOutlivesTheRuntime) {
  // Declared outside the block so that it outlives the runtime whose tween it refers to.
  Tween kept;
  {
    test::TempFolder otherFolder{"tween"};
    Runtime other{test::TempRuntimeOptions(otherFolder)};
    SceneObject& o = other.scene().CreateObject("short-lived");
    kept = other.tweens().MoveX(o.transform(), 1, 0.1f);
    EXPECT_TRUE(kept.Running());
  }
  EXPECT_FALSE(kept.Running());
  kept.Ease(Ease::Linear).Delay(1).Kill(true);  // no runtime any more: nothing happens
  Tween empty;
  // A handle that never had a tween accepts chained calls and simply reports that nothing is
  // running.
  EXPECT_FALSE(empty.Repeat(3).Running());
}

}  // namespace
}  // namespace sf
