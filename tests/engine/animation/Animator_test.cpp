// The animator driven by the main loop: state time, looping, transitions, parameters, and standing
// still while switched off or hidden.
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimatorFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

using test::AnimatorFixture;
using test::kFrame;

// All but the last test share the fixture's animator, runtime and event recorder, and advance time
// only through RunFrame or RunSeconds. Parameter setters just store a value: conditions are judged
// when the next frame advances the animator, so a frame has to run between a setter and the state
// it should lead to. Play and SetController act at once, without a frame. Switching off or hiding
// stops the advance itself, so time, transitions and events halt together.
TEST_F(AnimatorFixture, StartsInTheDefaultStateWithDefaultParameters) {
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.3f);
  EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(AnimatorFixture, StateTimeAdvancesByGameTimeAndSpeed) {
  animator->Play("Spin");
  RunSeconds(0.25);
  // Spin lasts one second, so the times in this test stay inside its first pass and never wrap.
  EXPECT_NEAR(animator->stateTime(), 0.25, 1e-4);
  animator->SetSpeed(2);
  RunSeconds(0.25);
  // The new speed applies only to time that follows: 0.25 + 2 * 0.25 = 0.75.
  EXPECT_NEAR(animator->stateTime(), 0.75, 1e-4);
  runtime.clock().SetTimeScale(0);
  RunSeconds(0.25);
  EXPECT_NEAR(animator->stateTime(), 0.75, 1e-4) << "game time stands still at time scale 0";
}

TEST_F(AnimatorFixture, PlayRestartsTheStateAndAnUnknownStateIsAWarningAndNothing) {
  animator->Play("Spin");
  RunSeconds(0.5);
  // Play reports success for the state already playing too, and resets its time with no frame in
  // between.
  EXPECT_TRUE(animator->Play("Spin"));
  EXPECT_FLOAT_EQ(animator->stateTime(), 0) << "playing the current state restarts it";
  test::LogRecorder log;
  EXPECT_FALSE(animator->Play("Fly"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no state \"Fly\""));
  // The refused Play leaves the current state in place; it does not fall back to the default
  // state.
  EXPECT_EQ(animator->currentState(), "Spin");
}

TEST_F(AnimatorFixture, ALoopingStateWrapsAndCountsItsPasses) {
  animator->Play("Spin");
  RunSeconds(2.25);
  EXPECT_EQ(animator->currentState(), "Spin");
  // After 2.25 s of a one-second loop, stateTime holds only the part inside the current pass,
  // while normalisedTime keeps the two whole passes as well: 2 + 0.25.
  EXPECT_NEAR(animator->stateTime(), 0.25, 1e-3);
  EXPECT_NEAR(animator->normalisedTime(), 2.25, 1e-3);
}

TEST_F(AnimatorFixture, BoolParametersDriveTransitionsOnTheNextFrame) {
  animator->SetBool("Running", true);
  EXPECT_EQ(animator->currentState(), "Idle") << "parameters are read when the animator advances";
  // The transition is taken before the frame's time is spent, so Run ends the frame at kFrame and
  // not at 0.
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Run");
  EXPECT_NEAR(animator->stateTime(), kFrame, 1e-6) << "the new state plays the rest of that frame";
  animator->SetBool("Running", false);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, FloatParametersDriveTransitionsStrictlyAboveAndBelow) {
  animator->SetFloat("Speed", 0.5f);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle") << "greater is strict";
  animator->SetFloat("Speed", 0.6f);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Walk");
  // 0.3 is too low to enter Walk but not low enough to leave it. The way back has its own, lower
  // threshold, so between the two the current state is kept.
  animator->SetFloat("Speed", 0.3f);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Walk");
  animator->SetFloat("Speed", 0.1f);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Idle");
}

TEST_F(AnimatorFixture, AnExitTimeTransitionWaitsUntilTheStateHasPlayedOnce) {
  animator->Play("Shoot");
  RunSeconds(0.4);
  EXPECT_EQ(animator->currentState(), "Shoot");
  // In total 0.55 s have now passed, which is beyond the end of Shoot; at 0.4 s it was still
  // playing.
  RunSeconds(0.15);
  EXPECT_EQ(animator->currentState(), "Idle");
  // Leaving the state at its end must neither lose the event nor fire it twice.
  EXPECT_EQ(events->Count("End"), 1);
}

TEST_F(AnimatorFixture, AnAnyStateTransitionInterruptsAndDoesNotRestartItsTarget) {
  animator->Play("Spin");
  RunSeconds(0.2);
  animator->SetBool("Dead", true);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Die");
  // Dead stays true, so the any-state condition holds on each of these frames. Only ignoring a
  // transition into the state already playing lets the time grow.
  RunSeconds(0.5);
  EXPECT_EQ(animator->currentState(), "Die");
  EXPECT_NEAR(animator->stateTime(), 0.5 + kFrame, 1e-3) << "still the first pass, not restarted each frame";
}

TEST_F(AnimatorFixture, ASwitchedOffAnimatorStandsStillAndResumesWhereItStood) {
  RunSeconds(0.1);
  const float before = animator->stateTime();
  const int fired = static_cast<int>(events->entries.size());
  animator->SetEnabled(false);
  // A parameter set while switched off is still stored. That is why a single frame after switching
  // on is enough to reach Run.
  animator->SetBool("Running", true);
  RunSeconds(1.0);
  EXPECT_FLOAT_EQ(animator->stateTime(), before);
  EXPECT_EQ(animator->currentState(), "Idle") << "no transitions while off";
  EXPECT_EQ(static_cast<int>(events->entries.size()), fired) << "no events while off";
  animator->SetEnabled(true);
  runtime.RunFrame();
  EXPECT_EQ(animator->currentState(), "Run");
}

TEST_F(AnimatorFixture, AHiddenObjectsAnimatorStandsStill) {
  animator->Play("Spin");
  RunSeconds(0.1);
  const float before = animator->stateTime();
  object.SetShown(false);
  RunSeconds(0.5);
  // Exact equality with the earlier value: hidden frames add nothing at all.
  EXPECT_FLOAT_EQ(animator->stateTime(), before);
  object.SetShown(true);
  RunSeconds(0.1);
  // Hidden time is not caught up afterwards: about 0.1 + 0.1 = 0.2 s, not 0.7 s.
  EXPECT_NEAR(animator->stateTime(), before + 0.1, 1e-4);
}

TEST_F(AnimatorFixture, UnknownOrMistypedParametersAreWarningsAndChangeNothing) {
  test::LogRecorder log;
  animator->SetFloat("Sped", 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no parameter \"Sped\""));
  animator->SetBool("Speed", true);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"Speed\" is a float"));
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.3f);
  // A read that fails gives the zero value of the type asked for, here 0 and below false, along
  // with its warning.
  EXPECT_FLOAT_EQ(animator->GetFloat("Running"), 0.0f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "parameter \"Running\" is a bool"));
  EXPECT_FALSE(animator->GetBool("Nope"));
  // Two failed writes and two failed reads warn once each; the valid read of Speed adds none.
  EXPECT_EQ(log.Count(LogLevel::Warning), 4);
}

TEST_F(AnimatorFixture, ANewControllerStartsOver) {
  animator->SetFloat("Speed", 0.9f);
  animator->Play("Run");
  RunSeconds(0.3);
  // Handing over the controller already in use is not skipped: it resets state, time and
  // parameters at once.
  animator->SetController(animator->controller());
  EXPECT_EQ(animator->currentState(), "Idle");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0);
  EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.3f);
}

TEST(Animator, WithoutAControllerItDoesNothingAndPlayIsAWarning) {
  // Declared before the runtime, so the folder is destroyed after it.
  test::TempFolder folder{"animator-none"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  auto* animator = runtime.scene().CreateObject("empty").Attach<Animator>();
  test::LogRecorder log;
  EXPECT_FALSE(animator->Play("Idle"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no controller"));
  runtime.RunFrames(3);
  // Frames without a controller must pass quietly, leaving an empty state name and a normalised
  // time of 0.
  EXPECT_EQ(animator->currentState(), "");
  EXPECT_FLOAT_EQ(animator->normalisedTime(), 0);
}

}  // namespace
}  // namespace sf
