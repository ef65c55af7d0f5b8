// Animation events: at their time, once per pass, in order, and what a handler may do meanwhile.
#include <gtest/gtest.h>

#include "tests/engine/animation/AnimatorFixture.h"

namespace sf {
namespace {

using test::AnimatorFixture;
using test::kFrame;

// Runs the fixture's animator for whole frames and checks which animation events reached the
// recording component, in what order and at what state time. High speeds let one frame cross
// several events, which shows what happens when a handler changes the animator halfway through a
// delivery.
TEST_F(AnimatorFixture, EventsFireAtTheirTimeOncePerPass) {
  RunSeconds(1.6);  // Idle: 0.5 s loop, Step at 0, Fire at 0.25
  EXPECT_EQ(events->Count("Step"), 4) << "0, 0.5, 1.0, 1.5";
  EXPECT_EQ(events->Count("Fire"), 3) << "0.25, 0.75, 1.25";
  for (const auto& e : events->entries) {
    const double eventTime = e.message == "Step" ? 0.0 : 0.25;
    EXPECT_FLOAT_EQ(e.stateTime, static_cast<float>(eventTime)) << "the handler sees the event's own time";
  }
  // Entry 0 is the Step at time 0, so entry 1 is the first Fire.
  const auto& firstFire = events->entries[1];
  ASSERT_EQ(firstFire.message, "Fire");
  EXPECT_GE(firstFire.gameTime, 0.25 - 1e-6) << "not before its time";
  EXPECT_LT(firstFire.gameTime, 0.25 + kFrame) << "on the frame that crosses it";
}

TEST_F(AnimatorFixture, SeveralEventsCrossedInOneFrameFireInOrderWithTheirArguments) {
  animator->Play("Burst");
  animator->SetSpeed(30);  // one frame is half a second of the state
  runtime.RunFrame();
  // The frame covers 0 to 0.5, past events at 0.1, 0.2 and 0.3. No Step appears, because Burst
  // replaced Idle before any frame had run.
  EXPECT_EQ(events->Order(), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(events->bArg, 7);
}

// The frame would cross Jump at 0.1 and Never at 0.2, but Jump's handler plays Idle, and the rest
// of Interrupt's events go with the state.
TEST_F(AnimatorFixture, AHandlerThatPlaysAnotherStateDropsTheEventsStillOwed) {
  animator->Play("Interrupt");
  animator->SetSpeed(30);
  runtime.RunFrame();
  EXPECT_EQ(events->Count("Jump"), 1);
  EXPECT_EQ(events->Count("Never"), 0);
  EXPECT_EQ(animator->currentState(), "Idle");
}

// The time stays at B's 0.2 and does not run on to 0.5, so the next enabled frame still crosses C
// at 0.3 and does not repeat A or B.
TEST_F(AnimatorFixture, SwitchedOffByAnEventItStandsAtThatEventAndFiresTheRestLater) {
  events->stopOnB = true;
  animator->Play("Burst");
  animator->SetSpeed(30);
  runtime.RunFrame();
  EXPECT_EQ(events->Order(), (std::vector<std::string>{"A", "B"}));
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.2f);
  events->stopOnB = false;
  animator->SetEnabled(true);
  runtime.RunFrame();
  EXPECT_EQ(events->Order(), (std::vector<std::string>{"A", "B", "C"}));
}

// End sits exactly at the 0.2 s length, so the last moment counts as reached. The 60 frames run
// far past it, yet End comes once.
TEST_F(AnimatorFixture, AStateThatDoesNotLoopHoldsItsLastPoseAndItsEndEventFiresOnce) {
  animator->Play("Pose");
  RunSeconds(1.0);
  EXPECT_EQ(animator->currentState(), "Pose");
  EXPECT_FLOAT_EQ(animator->stateTime(), 0.2f);
  EXPECT_FLOAT_EQ(animator->normalisedTime(), 1.0f);
  EXPECT_EQ(events->Count("End"), 1);
  animator->Play("Pose");
  RunSeconds(1.0);
  EXPECT_EQ(events->Count("End"), 2) << "playing it again is a new pass";
}

}  // namespace
}  // namespace sf
