// Delayed actions: real-time and game-time waits, a zero delay run on a later frame, the debug
// lines, and one Chronos per scene.
#include "game/core/Chronos.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/Vesk.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace squadfire {
namespace {

// Schedules actions through the static waits and runs frames to see when they fire, then looks at
// the Chronos object behind them. No test sets one up before its first wait: that call provides
// it. Each test has its own runtime, declared after its temporary folder so that the folder
// outlives it.
TEST(Chronos, RealTimeActionRunsAtTimeScaleZeroButGameTimeWaits) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  runtime.clock().SetTimeScale(0);
  bool real = false, game = false;
  Chronos::WaitOnRealtimeSecond([&] { real = true; }, 1);
  Chronos::WaitOnSecond([&] { game = true; }, 1);
  // Sixty frames make one second, and one more leaves room for rounding. Afterwards the game-time
  // action still has its full second to wait.
  runtime.RunFrames(61);
  EXPECT_TRUE(real);
  EXPECT_FALSE(game);
  runtime.clock().SetTimeScale(1);
  runtime.RunFrames(61);
  EXPECT_TRUE(game);
  ASSERT_NE(Chronos::instance(), nullptr);
  EXPECT_EQ(Chronos::instance()->object().name(), "[UTILITY]Chronos");
  EXPECT_TRUE(Chronos::instance()->object().hiddenInHierarchy());
}

TEST(Chronos, ZeroDelayRunsOnALaterFrameNeverInsideTheCall) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  int runs = 0;
  Chronos::WaitOnSecond([&] { ++runs; }, 0);
  EXPECT_EQ(runs, 0);
  runtime.RunFrame();
  EXPECT_EQ(runs, 1);
}

TEST(Chronos, InitDoneIsLoggedOnceAndOnlyInDebugBuilds) {
  // Outlives both runtimes below, so the counts at the end cover the silent run as well as the
  // debug one.
  sf::test::LogRecorder log;
  {
    sf::test::TempFolder folder{"game-core"};
    sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
    Chronos::WaitOnSecond([] {}, 0);
    runtime.RunFrame();
    EXPECT_EQ(log.CountExactly("Chronos Init Done!"), 0) << "silent when isDebugBuild is off";
  }
  Vesk::isDebugBuild = true;
  {
    sf::test::TempFolder folder{"game-core"};
    sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
    Chronos::WaitOnSecond([] {}, 0);
    // A second wait in the same runtime finds Chronos already there and must not log again.
    Chronos::WaitOnSecond([] {}, 0.1f);
    runtime.RunFrames(10);
  }
  // The flag is static and would otherwise stay on for later tests in the same process.
  Vesk::isDebugBuild = false;
  EXPECT_EQ(log.CountExactly("Chronos usage detected!!"), 1);
  EXPECT_EQ(log.CountExactly("Chronos Init Done!"), 1);
}

TEST(Chronos, ASecondChronosComponentDestroysItsOwnObject) {
  sf::test::TempFolder folder{"game-core"};
  sf::Runtime runtime(sf::test::TempRuntimeOptions(folder));
  Chronos::WaitOnSecond([] {}, 5);
  sf::SceneObject& extra = runtime.scene().CreateObject("extra");
  // The first wait has already claimed the single instance, so this newcomer takes its whole
  // object with it, not just the component. The removal is checked after a frame has run.
  extra.Attach<Chronos>();
  runtime.RunFrame();
  EXPECT_EQ(runtime.scene().Find("extra"), nullptr);
  EXPECT_NE(Chronos::instance(), nullptr);
}

}  // namespace
}  // namespace squadfire
