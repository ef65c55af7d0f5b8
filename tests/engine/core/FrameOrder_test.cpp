// The main loop's order of phases, which the game's timing rules depend on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Checks the order of phases within a frame and how fixed physics steps follow game time. Recorder
// writes each callback through g_log into a vector owned by the test. In its first Frame it also
// starts two routines and posts a closure to the main thread, so one log shows where each kind of
// work lands. The test must point g_log at its vector before the first frame runs.
std::vector<std::string>* g_log = nullptr;

class Recorder : public Component {
 public:
  void Started() override { g_log->push_back("Started"); }
  void PhysicsStep() override { g_log->push_back("PhysicsStep"); }
  void Frame() override {
    g_log->push_back("Frame");
    // Arms once, so frame 2 logs just the resumed routines and no second HandOver.
    if (!armed) {
      armed = true;
      StartRoutine(WaitStep());
      StartRoutine(WaitFrame());
      runtime().mainThread().Post([] { g_log->push_back("HandOver"); });
    }
  }
  void Destroyed() override { g_log->push_back("Destroyed"); }
  Routine WaitStep() {
    co_await WaitPhysicsStep{};
    g_log->push_back("AfterPhysicsStep");
  }
  Routine WaitFrame() {
    co_await NextFrame{};
    g_log->push_back("AfterNextFrame");
  }
  bool armed = false;
};

TEST(FrameOrder, PhasesRunInTheDocumentedOrder) {
  std::vector<std::string> log;
  g_log = &log;
  test::TempFolder folder{"order"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  runtime.SetRenderHook([&] { log.push_back("Render"); });
  SceneObject& o = runtime.scene().CreateObject("recorder");
  o.Attach<Recorder>();

  // Frame 1 (1/60 s): no physics step is owed yet (0.0167 < 0.02).
  runtime.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"Started", "Frame", "HandOver", "Render"}));
  // Emptied so the next comparison sees frame 2 alone, where 2/60 = 0.0333 s covers one 0.02 s
  // step.
  log.clear();

  // Frame 2: one physics step is owed; the destruction asked for now happens at the frame's end.
  runtime.SetRenderHook([&] {
    log.push_back("Render");
    runtime.scene().Destroy(&o);
  });
  runtime.RunFrame();
  EXPECT_EQ(log, (std::vector<std::string>{"PhysicsStep", "AfterPhysicsStep", "Frame", "AfterNextFrame", "Render",
                                           "Destroyed"}));
  g_log = nullptr;
}

TEST(FrameOrder, PhysicsStepsFollowGameTimeInFixedSteps) {
  test::TempFolder folder{"steps"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  runtime.RunFrames(60);  // one second of virtual time
  EXPECT_EQ(runtime.clock().physicsSteps(), 50u);
  EXPECT_NEAR(runtime.clock().realTime(), 1.0, 1e-9);

  // Scale 0 stops time() at 1.0, while realTime() still gains 60/60 s and reaches 2.0.
  runtime.clock().SetTimeScale(0);
  runtime.RunFrames(60);
  EXPECT_EQ(runtime.clock().physicsSteps(), 50u) << "no physics steps while time stands still";
  EXPECT_NEAR(runtime.clock().time(), 1.0, 1e-9);
  EXPECT_NEAR(runtime.clock().realTime(), 2.0, 1e-9);
}

}  // namespace
}  // namespace sf
