// Routines: synchronous start, the waits in their clocks, nesting, and stopping.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

class Host : public Component {
 public:
  std::vector<std::string> steps;

  // The string after the wait shows whether the routine has been resumed, so tests read progress
  // from steps alone.
  Routine Sequence() {
    steps.push_back("begin");
    co_await WaitSeconds{0.5f};
    steps.push_back("after-game-wait");
  }
  Routine RealWait(float s) {
    co_await WaitRealSeconds{s};
    steps.push_back("after-real-wait");
  }
  Routine GameWait(float s) {
    co_await WaitSeconds{s};
    steps.push_back("after-game-wait");
  }
  Routine Child() {
    steps.push_back("child-begin");
    co_await NextFrame{};
    steps.push_back("child-end");
  }
  // Awaiting a Routine starts it at once and holds the parent until it ends, so "child-begin"
  // directly follows "parent-begin" with no frame between them.
  Routine Parent() {
    steps.push_back("parent-begin");
    co_await Child();
    steps.push_back("parent-end");
  }
  int depthsEnded = 0;
  // Each level awaits the next; the deepest ends without waiting, and so does each after it.
  Routine Depth(int levels) {
    if (levels > 0) co_await Depth(levels - 1);
    ++depthsEnded;
  }
  // Has no end of its own, so only a stop from outside finishes it. The tick comes before the
  // wait: starting it logs one tick, and each later resume logs one more.
  Routine Forever() {
    for (;;) {
      steps.push_back("tick");
      co_await NextFrame{};
    }
  }
};

// Members are built in this order and destroyed in reverse: the runtime needs the folder for its
// options and must go before it, and object and host point into the runtime's scene. Moving
// runtime below them would break their initialisers.
struct Fixture : ::testing::Test {
  test::TempFolder folder{"routine"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  SceneObject& object = runtime.scene().CreateObject("host");
  Host* host = object.Attach<Host>();
};

TEST_F(Fixture, StartedRoutineRunsToItsFirstWaitInsideTheCall) {
  host->StartRoutine(host->Sequence());
  EXPECT_EQ(host->steps, std::vector<std::string>{"begin"});
  runtime.RunFrames(29);  // 0.483 s
  EXPECT_EQ(host->steps.size(), 1u);
  runtime.RunFrames(1);  // 0.5 s
  EXPECT_EQ(host->steps.back(), "after-game-wait");
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(Fixture, GameTimeWaitStandsStillAtTimeScaleZeroWhileRealTimeGoesOn) {
  runtime.clock().SetTimeScale(0);
  host->StartRoutine(host->GameWait(1));
  host->StartRoutine(host->RealWait(1));
  // At 1/60 s a frame this is 2 s of real time, well past the 1 s real wait, while the game clock
  // has gained nothing.
  runtime.RunFrames(120);
  EXPECT_EQ(host->steps, std::vector<std::string>{"after-real-wait"});
  runtime.clock().SetTimeScale(1);
  // The game wait still has its full second to go. Sixty frames make it up, and the extra one
  // leaves room for rounding in the summed float deltas.
  runtime.RunFrames(61);
  EXPECT_EQ(host->steps, (std::vector<std::string>{"after-real-wait", "after-game-wait"}));
}

TEST_F(Fixture, WaitOfZeroOrLessResumesOnALaterFrameNeverInsideTheCall) {
  for (float s : {0.0f, -1.0f}) {
    host->steps.clear();
    host->StartRoutine(host->GameWait(s));
    host->StartRoutine(host->RealWait(s));
    EXPECT_TRUE(host->steps.empty());
    runtime.RunFrame();
    // Two steps after one frame: the game and real waits both resume on the very next frame, and a
    // negative delay acts like zero.
    EXPECT_EQ(host->steps.size(), 2u) << "delay " << s;
  }
}

TEST_F(Fixture, NestedRoutineRunsAtOnceAndItsParentResumesWhenItEnds) {
  host->StartRoutine(host->Parent());
  EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-begin", "child-begin"}));
  // One frame is enough for both ends: the child resumes and finishes, and the parent goes on in
  // the same frame instead of waiting for another.
  runtime.RunFrame();
  EXPECT_EQ(host->steps, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Fixture, AHundredThousandNestedRoutinesRunInOneCallWithoutDeepeningTheStack) {
  // Control passes into each nested routine and back out through the scheduler: were each
  // resumed from inside the one before, this chain would overflow the stack.
  host->StartRoutine(host->Depth(100000));
  // Levels 100000 down to 0 each count once, so the total is one more than the argument.
  EXPECT_EQ(host->depthsEnded, 100001);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(Fixture, StopByHandleEndsTheRoutineWhereItStands) {
  RoutineHandle h = host->StartRoutine(host->Forever());
  runtime.RunFrames(2);
  host->StopRoutine(h);
  runtime.RunFrames(5);
  // One tick from the start and two from the two frames; the five frames after the stop add none.
  EXPECT_EQ(host->steps.size(), 3u);
  EXPECT_FALSE(runtime.routines().IsRunning(h));
}

TEST_F(Fixture, HidingTheObjectOrAnAncestorStopsItsRoutines) {
  SceneObject& child = runtime.scene().CreateObject("child", &object.transform());
  Host* childHost = child.Attach<Host>();
  childHost->StartRoutine(childHost->Forever());
  host->StartRoutine(host->Forever());
  // Hiding the parent also stops the child's routine. Showing the object again does not restart
  // either, so each host keeps just the tick from its start.
  object.SetShown(false);
  object.SetShown(true);
  runtime.RunFrames(3);
  EXPECT_EQ(host->steps.size(), 1u);
  EXPECT_EQ(childHost->steps.size(), 1u);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(Fixture, DestroyingTheObjectStopsItsRoutines) {
  host->StartRoutine(host->Forever());
  runtime.scene().Destroy(&object);
  runtime.RunFrame();  // destroyed at this frame's end; the routine still ticks in it
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

TEST_F(Fixture, RoutineOnAHiddenObjectIsRefused) {
  test::LogRecorder log;
  object.SetShown(false);
  // Calling Forever() only creates the routine; its body waits for StartRoutine. A refused start
  // returns a handle that tests false, and no tick is logged.
  EXPECT_FALSE(host->StartRoutine(host->Forever()));
  EXPECT_TRUE(host->steps.empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "not active"));
}

class SelfStopper : public Component {
 public:
  int after = 0;
  RoutineHandle handle;
  // A coroutine's frame cannot be destroyed while its body is running, so a stop from inside has
  // to wait for the next suspension. The line after SetShown therefore still runs and the one
  // after the second wait does not, leaving after at 1.
  Routine HideSelf() {
    co_await NextFrame{};
    object().SetShown(false);  // stops this very routine: it must end at its next wait
    ++after;
    co_await NextFrame{};
    ++after;
  }
};

TEST_F(Fixture, RoutineThatHidesItsOwnObjectEndsAtItsNextWait) {
  auto* s = object.Attach<SelfStopper>();
  s->StartRoutine(s->HideSelf());
  runtime.RunFrames(3);
  EXPECT_EQ(s->after, 1);
  EXPECT_EQ(runtime.routines().Count(), 0u);
}

}  // namespace
}  // namespace sf
