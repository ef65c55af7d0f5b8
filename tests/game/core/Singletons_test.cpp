// Singletons, delayed actions and the debug log.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/Chronos.h"
#include "game/core/SingletonBehaviour.h"
#include "game/core/Vesk.h"

namespace squadfire {
namespace {

// Runs the singleton lookup, the Chronos delays and the Vesk log against a real Runtime, with a
// log sink to count messages. Each test builds its Runtime from Options(), queues work or places
// components, then steps frames by hand, so delays pass on the simulated clock. The singleton and
// Chronos instances belong to a run, while Vesk::isDebugBuild is a static flag that outlives it
// and has to be put back by the test that changes it.
class Radio : public SingletonBehaviour<Radio> {};

// The process id keeps test processes that run side by side out of each other's data; runs within
// one process share the same folder.
sf::RuntimeOptions Options() {
  sf::RuntimeOptions o;
  o.dataDir = std::filesystem::temp_directory_path() / ("squadfire-gamecore-" + std::to_string(::getpid()));
  return o;
}

// Collects the log lines written during its lifetime. The sink captures this, so an instance must
// stay where it was made, and the destructor removes the sink before the vector it fills goes
// away.
struct LogLines {
  std::vector<std::pair<sf::LogLevel, std::string>> lines;
  int id = sf::Log::AddSink([this](sf::LogLevel l, std::string_view s) { lines.emplace_back(l, std::string(s)); });
  ~LogLines() { sf::Log::RemoveSink(id); }
  // Counts lines equal to the whole text; a line that merely contains it does not count.
  int Count(std::string_view text) const {
    int n = 0;
    for (auto& [l, s] : lines) n += s == text;
    return n;
  }
};

TEST(Singleton, WithNoneInTheSceneTheFirstLookupCreatesOneKeptAcrossLoads) {
  sf::Runtime runtime(Options());
  Radio* r = Radio::Instance();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->object().name(), "(singleton) Radio");
  EXPECT_TRUE(r->object().persistent());
  EXPECT_EQ(Radio::Instance(), r);
}

TEST(Singleton, OnePlacedInTheSceneIsFoundAndNotKeptAcrossLoads) {
  sf::Runtime runtime(Options());
  Radio* placed = runtime.scene().CreateObject("placed").Attach<Radio>();
  EXPECT_EQ(Radio::Instance(), placed);
  EXPECT_FALSE(placed->object().persistent());
}

TEST(Singleton, TwoInTheSceneHandOutOneKeepItAndCreateNothing) {
  sf::Runtime runtime(Options());
  Radio* a = runtime.scene().CreateObject("a").Attach<Radio>();
  Radio* b = runtime.scene().CreateObject("b").Attach<Radio>();
  Radio* got = Radio::Instance();
  EXPECT_TRUE(got == a || got == b);
  EXPECT_TRUE(got->object().persistent());
  EXPECT_EQ(runtime.scene().objectCount(), 2u);
}

TEST(Singleton, AfterItsObjectIsDestroyedInstanceAnswersNothingEvenForANewOne) {
  sf::Runtime runtime(Options());
  Radio* r = Radio::Instance();
  runtime.scene().Destroy(&r->object());
  runtime.RunFrame();
  runtime.scene().CreateObject("late").Attach<Radio>();
  EXPECT_EQ(Radio::Instance(), nullptr);
}

TEST(Singleton, ANewRunStartsAfresh) {
  {
    sf::Runtime first(Options());
    first.scene().Destroy(&Radio::Instance()->object());
    first.RunFrame();
    EXPECT_EQ(Radio::Instance(), nullptr);
  }
  sf::Runtime second(Options());
  EXPECT_NE(Radio::Instance(), nullptr);
}

TEST(Chronos, RealTimeActionRunsAtTimeScaleZeroButGameTimeWaits) {
  sf::Runtime runtime(Options());
  runtime.clock().SetTimeScale(0);
  bool real = false, game = false;
  Chronos::WaitOnRealtimeSecond([&] { real = true; }, 1);
  Chronos::WaitOnSecond([&] { game = true; }, 1);
  // At time scale 0 these frames bring the real-time delay of one second to its end but add
  // nothing to game time. The same number at scale 1 below then releases the waiting action.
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
  sf::Runtime runtime(Options());
  int runs = 0;
  Chronos::WaitOnSecond([&] { ++runs; }, 0);
  // Even a delay of 0 is queued, so a caller can finish its own work before the action runs on the
  // next frame.
  EXPECT_EQ(runs, 0);
  runtime.RunFrame();
  EXPECT_EQ(runs, 1);
}

TEST(Chronos, InitDoneIsLoggedOnceAndOnlyInDebugBuilds) {
  // Declared outside both runs, so its counts at the end cover the silent run and the debug run
  // together.
  LogLines log;
  {
    sf::Runtime runtime(Options());
    Chronos::WaitOnSecond([] {}, 0);
    runtime.RunFrame();
    EXPECT_EQ(log.Count("Chronos Init Done!"), 0) << "silent when isDebugBuild is off";
  }
  Vesk::isDebugBuild = true;
  {
    sf::Runtime runtime(Options());
    Chronos::WaitOnSecond([] {}, 0);
    // A second use in the same run must not log again, which is why both counts below are 1 and
    // not 2.
    Chronos::WaitOnSecond([] {}, 0.1f);
    runtime.RunFrames(10);
  }
  // Reset by hand because the flag is static and would otherwise make later tests in this process
  // log warnings.
  Vesk::isDebugBuild = false;
  EXPECT_EQ(log.Count("Chronos usage detected!!"), 1);
  EXPECT_EQ(log.Count("Chronos Init Done!"), 1);
}

TEST(Chronos, ASecondChronosComponentDestroysItsOwnObject) {
  sf::Runtime runtime(Options());
  // This call creates the first Chronos; its long delay is still pending when the duplicate
  // arrives.
  Chronos::WaitOnSecond([] {}, 5);
  sf::SceneObject& extra = runtime.scene().CreateObject("extra");
  extra.Attach<Chronos>();
  runtime.RunFrame();
  // Looked up by name because the reference extra no longer refers to a living object after the
  // frame.
  EXPECT_EQ(runtime.scene().Find("extra"), nullptr);
  EXPECT_NE(Chronos::instance(), nullptr);
}

TEST(Vesk, WarningsAreSilentUnlessDebugButErrorsAlwaysPrint) {
  LogLines log;
  Vesk::LogWarning("quiet");
  Vesk::LogError("loud");
  EXPECT_EQ(log.Count("quiet"), 0);
  EXPECT_EQ(log.Count("loud"), 1);
}

}  // namespace
}  // namespace squadfire
