// The asset preloader: when results arrive, where instances go, how they are shown, and what a
// missing or mistyped asset gives.
#include "game/core/PreLoader.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Clock.h"
#include "tests/game/flow/ScreenFlowFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

/// Runs the routines under test.
struct Host : sf::Component {};

/// Counts its own hooks.
struct Probe : sf::Component {
  // Creation and first-frame hooks are counted apart because a hidden instance gets the first
  // without the second.
  int created = 0;
  int started = 0;
  void Created() override { ++created; }
  void Started() override { ++started; }
};

/// A mono 16-bit WAV of eight silent samples.
std::string TinyWav() {
  std::string out;
  // WAV numbers are stored lowest byte first whatever the host's byte order: 8000, or 0x1F40,
  // becomes 40 1F 00 00.
  auto u32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
  };
  auto u16 = [&](std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xff));
    out.push_back(static_cast<char>(v >> 8));
  };
  const std::uint32_t samples = 8;
  out += "RIFF";
  // The RIFF size leaves out its own first 8 bytes. It covers 4 for "WAVE", 24 for the format
  // chunk, 8 for the data header and 16 for the samples, 52 in all.
  u32(36 + samples * 2);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(8000);
  // Bytes per second: 8000 frames of one channel at 2 bytes. The next two values, 2 bytes per
  // frame and 16 bits per sample, have to agree with it.
  u32(8000 * 2);
  u16(2);
  u16(16);
  out += "data";
  u32(samples * 2);
  out.append(samples * 2, '\0');
  return out;
}

class PreLoaderTest : public ScreenFlowTest {
 protected:
  // The probe's name is registered and the files are written before the runtime exists, so both
  // prefabs can be resolved from the first load on.
  PreLoaderTest() {
    sf::ComponentRegistry::Register<Probe>("ScreenflowProbe");
    WriteAsset("Prefabs/Thing.prefab",
               R"({"name": "Thing", "position": [1, 2, 3], "components": ["ScreenflowProbe"]})");
    WriteAsset("Prefabs/Hidden.prefab", R"({"name": "Hidden", "shown": false, "components": ["ScreenflowProbe"]})");
    WriteAsset("Audio/Beep.wav", TinyWav());
    MakeRuntime();
    host_ = scene().CreateObject("host").Attach<Host>();
  }

  /// Starts `routine` on the host and returns its handle.
  sf::RoutineHandle Start(sf::Routine routine) { return host_->StartRoutine(std::move(routine)); }
  Host& host() { return *host_; }
  /// Runs frames until the clock has begun `steps` more physics steps.
  void RunPhysicsSteps(int steps) {
    // The goal is an absolute step count, so the loop does not depend on how many steps a single
    // frame begins.
    const auto until = runtime().clock().physicsSteps() + static_cast<std::uint64_t>(steps);
    while (runtime().clock().physicsSteps() < until) runtime().RunFrame();
  }

 private:
  // Owned by the scene through its object; null until the constructor has made the runtime.
  Host* host_ = nullptr;
};

TEST_F(PreLoaderTest, EveryOperationOnAMissingPathCallsBackOnceWithNothingAndWarnsWithThePath) {
  struct Case {
    const char* name;
    // Takes the counters by reference, so one table entry can be run against fresh variables for
    // each case.
    std::function<sf::Routine(const std::string&, int& calls, bool& gotNothing)> make;
  };
  // The inner callback is called after this lambda has returned. It captures reference parameters,
  // so it writes to the loop's own variables, which must live until the frames have run.
  auto object = [](int& calls, bool& nothing) {
    return [&](sf::SceneObject* o) {
      ++calls;
      nothing = o == nullptr;
    };
  };
  sf::Transform* parent = &scene().CreateObject("parent").transform();
  // The third argument picks the overload of Load: a Transform pointer is a parent, a bool is the
  // visibility. Each form has to treat a missing asset alike.
  const std::vector<Case> cases = {
      {"Load", [&](auto& p, int& c, bool& n) { return PreLoader::Load(p, object(c, n)); }},
      {"Load under parent", [&](auto& p, int& c, bool& n) { return PreLoader::Load(p, object(c, n), parent); }},
      {"Load shown", [&](auto& p, int& c, bool& n) { return PreLoader::Load(p, object(c, n), true); }},
      {"Load under parent hidden",
       [&](auto& p, int& c, bool& n) { return PreLoader::Load(p, object(c, n), parent, false); }},
      {"LoadRaw",
       [&](auto& p, int& c, bool& n) {
         return PreLoader::LoadRaw(p, [&](std::shared_ptr<const sf::Prefab> t) {
           ++c;
           n = t == nullptr;
         });
       }},
      {"LoadAudio",
       [&](auto& p, int& c, bool& n) {
         return PreLoader::LoadAudio(p, [&](std::shared_ptr<const sf::AudioClip> clip) {
           ++c;
           n = clip == nullptr;
         });
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LogRecorder log;
    // The case name is part of the path, so the warning counted below can only belong to this
    // case.
    const std::string path = "Prefabs/Nowhere/" + std::string(c.name);
    const std::size_t objectsBefore = scene().objectCount();
    int calls = 0;
    bool gotNothing = false;
    Start(c.make(path, calls, gotNothing));
    // Far more frames than a load needs, so a second callback would show up in the count.
    runtime().RunFrames(30);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(gotNothing);
    EXPECT_EQ(log.CountExactly("This Path: " + path + " may not be found, therefore return null"), 1);
    EXPECT_EQ(scene().objectCount(), objectsBefore);
  }
}

TEST_F(PreLoaderTest, AMissingPathWarnsOnlyInDebugBuilds) {
  Vesk::isDebugBuild = false;
  LogRecorder log;
  int calls = 0;
  Start(PreLoader::Load("Prefabs/Nowhere", [&](sf::SceneObject*) { ++calls; }));
  runtime().RunFrames(30);
  // Only the warning depends on the debug flag; the callback comes either way.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.IndexOf("This Path:"), -1);
}

TEST_F(PreLoaderTest, AnAssetArrivesTwoPhysicsStepsAfterTheAskEvenWhenAlreadyInMemory) {
  for (bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "cached" : "fresh");
    if (cached) {
      // Loads the prefab directly first, so a shortcut for assets already in memory would show up
      // as an early arrival.
      ASSERT_NE(runtime().assets().Load<sf::Prefab>("Prefabs/Thing"), nullptr);
    }
    // Empty means not arrived, which a plain number could not express, since 0 is also a valid
    // step count.
    std::optional<std::uint64_t> arrivedAt;
    const std::uint64_t askedAt = runtime().clock().physicsSteps();
    Start(PreLoader::Load("Prefabs/Thing", [&](sf::SceneObject*) { arrivedAt = runtime().clock().physicsSteps(); }));
    EXPECT_FALSE(arrivedAt) << "never within the first run of the routine";
    RunPhysicsSteps(1);
    EXPECT_FALSE(arrivedAt) << "the step that completes the request only polls it";
    RunPhysicsSteps(1);
    ASSERT_TRUE(arrivedAt);
    // Asked at step 10, the request completes during step 11 and the result is handed over at step
    // 12.
    EXPECT_EQ(*arrivedAt, askedAt + 2);
  }
}

TEST_F(PreLoaderTest, AnInstanceUnderAParentKeepsTheTemplatesLocalPlacement) {
  sf::Transform& parent = scene().CreateObject("parent").transform();
  // Moving the parent off the origin tells local and world placement apart: the local (1, 2, 3)
  // must come out as (11, 2, 3) in the world.
  parent.SetLocalPosition({10, 0, 0});
  sf::SceneObject* got = nullptr;
  Start(PreLoader::Load(
      "Prefabs/Thing", [&](sf::SceneObject* o) { got = o; }, &parent));
  runtime().RunFrames(10);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->transform().parent(), &parent);
  EXPECT_EQ(got->transform().localPosition(), sf::Vec3(1, 2, 3));
  EXPECT_EQ(got->transform().position(), sf::Vec3(11, 2, 3));
  EXPECT_NE(PreLoader::Get<Probe>(got), nullptr);
  // Get accepts a null object and gives null back, so a callback can pass on what it received
  // without checking it first.
  EXPECT_EQ(PreLoader::Get<Probe>(static_cast<sf::SceneObject*>(nullptr)), nullptr);
}

TEST_F(PreLoaderTest, VisibilityIsTheTemplatesOrSetRightAfterTheCallback) {
  struct Case {
    const char* name;
    const char* path;
    std::optional<bool> active;  // none: the overload without a visibility flag
    bool shownInCallback;
    bool shownAfter;
  };
  const std::vector<Case> cases = {
      {"template shown, no flag", "Prefabs/Thing", std::nullopt, true, true},
      {"template hidden, no flag", "Prefabs/Hidden", std::nullopt, false, false},
      {"template shown, hide", "Prefabs/Thing", false, true, false},
      {"template hidden, show", "Prefabs/Hidden", true, false, true},
  };
  sf::Transform* parent = &scene().CreateObject("parent").transform();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool underParent : {false, true}) {
      sf::SceneObject* got = nullptr;
      bool shownInCallback = false;
      // Starts at -1 so that a callback that never ran differs from one that saw no creation hook.
      int createdInCallback = -1;
      auto act = [&](sf::SceneObject* o) {
        got = o;
        shownInCallback = o->shownSelf();
        createdInCallback = o->Get<Probe>()->created;
      };
      if (c.active) {
        Start(underParent ? PreLoader::Load(c.path, act, parent, *c.active) : PreLoader::Load(c.path, act, *c.active));
      } else {
        Start(underParent ? PreLoader::Load(c.path, act, parent) : PreLoader::Load(c.path, act));
      }
      runtime().RunFrames(10);
      ASSERT_NE(got, nullptr);
      EXPECT_EQ(got->transform().parent(), underParent ? parent : nullptr);
      // The flag is applied after the callback. A shown template loaded with false is therefore
      // still shown inside the callback and hidden only afterwards.
      EXPECT_EQ(shownInCallback, c.shownInCallback);
      EXPECT_EQ(createdInCallback, 1) << "its creation hooks ran before the callback";
      EXPECT_EQ(got->shownSelf(), c.shownAfter);
      // A hidden instance starts its first-frame work only once it is shown.
      EXPECT_EQ(got->Get<Probe>()->started, c.shownAfter ? 1 : 0);
    }
  }
}

TEST_F(PreLoaderTest, LoadRawHandsOverTheTemplateItselfAndCreatesNothing) {
  const std::size_t objectsBefore = scene().objectCount();
  std::shared_ptr<const sf::Prefab> got;
  Start(PreLoader::LoadRaw("Prefabs/Thing", [&](std::shared_ptr<const sf::Prefab> t) { got = std::move(t); }));
  runtime().RunFrames(10);
  ASSERT_NE(got, nullptr);
  EXPECT_EQ(got->root.name, "Thing");
  // Compares pointers: LoadRaw must hand over the same shared template that the store gives out,
  // not a copy.
  EXPECT_EQ(got, runtime().assets().Load<sf::Prefab>("Prefabs/Thing"));
  EXPECT_EQ(scene().objectCount(), objectsBefore);
}

TEST_F(PreLoaderTest, LoadAudioGivesTheClipAndTakesAnObjectTemplateForMissing) {
  std::shared_ptr<const sf::AudioClip> clip;
  int calls = 0;
  Start(PreLoader::LoadAudio("Audio/Beep", [&](std::shared_ptr<const sf::AudioClip> c) { clip = std::move(c); }));
  // The path exists but holds a prefab, and asking for it as audio has to end like a missing file.
  Start(PreLoader::LoadAudio("Prefabs/Thing", [&](std::shared_ptr<const sf::AudioClip> c) {
    ++calls;
    EXPECT_EQ(c, nullptr);
  }));
  // Recording may start after both requests because no result arrives during a routine's first
  // run; the warning comes with the frames below.
  LogRecorder log;
  runtime().RunFrames(10);
  ASSERT_NE(clip, nullptr);
  EXPECT_GT(clip->frames(), 0u);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.CountExactly("This Path: Prefabs/Thing may not be found, therefore return null"), 1);
}

TEST_F(PreLoaderTest, AStoppedLoadNeverCallsBackAndMakesNothing) {
  int calls = 0;
  const std::size_t objectsBefore = scene().objectCount();
  sf::RoutineHandle load = Start(PreLoader::Load("Prefabs/Thing", [&](sf::SceneObject*) { ++calls; }));
  // One step in, the request has completed but has not been handed over, the last moment at which
  // stopping can still prevent the callback.
  RunPhysicsSteps(1);
  host().StopRoutine(load);
  runtime().RunFrames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(scene().objectCount(), objectsBefore);
}

TEST_F(PreLoaderTest, AParentDestroyedBeforeTheLoadEndsGetsNoInstanceAndNoRootOrphan) {
  sf::SceneObject& parent = scene().CreateObject("parent");
  int calls = 0;
  bool gotNothing = false;
  Start(PreLoader::Load(
      "Prefabs/Thing",
      [&](sf::SceneObject* o) {
        ++calls;
        gotNothing = o == nullptr;
      },
      &parent.transform(), true));
  scene().Destroy(&parent);
  // The destroyed parent is still counted until a frame removes it, so the expected number is one
  // lower than the count now.
  const std::size_t objectsAfterDestroy = scene().objectCount() - 1;
  runtime().RunFrames(10);
  EXPECT_EQ(calls, 1);
  // With its parent gone, the load reports nothing rather than placing the instance at the scene
  // root, where no one would own it.
  EXPECT_TRUE(gotNothing);
  EXPECT_EQ(scene().objectCount(), objectsAfterDestroy);
}

}  // namespace
}  // namespace squadfire::test
