// The scheduler's bookkeeping: routines resume in start order whatever was stopped between them,
// finished ones are dropped (frames destroyed) in start order at the end of the outermost call,
// and a routine left behind by a component that went is dropped too.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Writes its name when its frame is destroyed.
struct Goodbye {
  std::vector<std::string>* log;
  std::string name;
  ~Goodbye() {
    if (log) log->push_back("drop " + name);
  }
};

class Worker : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  Routine Tick(std::string name, int times) {
    Goodbye bye{log, name};
    for (int i = 0; i < times; ++i) {
      log->push_back(name);
      co_await NextFrame{};
    }
  }
  // Starts a routine on a sibling from its goodbye, after the scene has stopped the sibling's.
  Ref<Worker> sibling;
  void Destroyed() override {
    if (sibling) sibling->StartRoutine(sibling->Tick("late", 100));
  }
};

struct Scheduling : ::testing::Test {
  std::vector<std::string> log;  // outlives the runtime, whose teardown drops the routines
  test::TempFolder folder{"scheduling"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  Worker& MakeWorker(const std::string& name) {
    Worker* w = runtime.scene().CreateObject(name).Attach<Worker>();
    w->log = &log;
    return *w;
  }
};

TEST_F(Scheduling, RoutinesResumeInStartOrderAcrossStopsAndManyRoutines) {
  Worker& w = MakeWorker("w");
  std::vector<RoutineHandle> handles;
  for (int i = 0; i < 200; ++i) handles.push_back(w.StartRoutine(w.Tick("r" + std::to_string(i), 3)));
  for (int i = 0; i < 200; ++i) {
    if (i % 4 != 0) w.StopRoutine(handles[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(runtime.routines().Count(), 50u);
  log.clear();
  runtime.RunFrame();
  std::vector<std::string> expected;
  for (int i = 0; i < 200; i += 4) expected.push_back("r" + std::to_string(i));
  EXPECT_EQ(log, expected);
  EXPECT_TRUE(runtime.routines().IsRunning(handles[4]));
  EXPECT_FALSE(runtime.routines().IsRunning(handles[5]));
}

TEST_F(Scheduling, FinishedRoutinesAreDroppedInStartOrderAtTheEndOfThePass) {
  Worker& w = MakeWorker("w");
  w.StartRoutine(w.Tick("b", 1));
  w.StartRoutine(w.Tick("a", 1));
  w.StartRoutine(w.Tick("c", 2));
  log.clear();
  runtime.RunFrame();  // b and a end in this pass; c goes on
  EXPECT_EQ(log, (std::vector<std::string>{"drop b", "drop a", "c"}));
  EXPECT_EQ(runtime.routines().Count(), 1u);
}

TEST_F(Scheduling, ARoutineStartedOnAComponentAsItGoesIsDroppedWithIt) {
  SceneObject& o = runtime.scene().CreateObject("o");
  Worker* first = o.Attach<Worker>();
  first->log = &log;
  Worker* second = o.Attach<Worker>();
  second->log = &log;
  second->sibling = first;
  runtime.scene().Destroy(&o);
  runtime.RunFrame();  // destroyed at its end
  runtime.RunFrame();
  EXPECT_EQ(runtime.routines().Count(), 0u);
  EXPECT_EQ(std::count(log.begin(), log.end(), "late"), 1) << "started once, never resumed";
  EXPECT_EQ(std::count(log.begin(), log.end(), "drop late"), 1) << testing::PrintToString(log);
}

}  // namespace
}  // namespace sf
