// Asynchronous loads complete on a later physics step: never inside the call, never in a frame
// before a step has run, never in the step that asked.
#include "AssetTestSupport.h"
#include "engine/assets/Material.h"

namespace sf {
namespace {

using test::LogRecorder;

// Each test asks for a material through LoadAsync, and the callback notes in a Completion whether,
// with what and in which physics step it ran. The tests then run frames by hand and compare that
// step with the step count at the time of asking. Requests come from outside the loop, from a
// physics step, from a frame and from another completion. The callbacks hold their Completion by
// reference, so it must outlive the pending load.
struct Completion {
  bool done = false;
  std::shared_ptr<const Material> asset;
  std::uint64_t step = 0;
  bool inStep = false;
};

struct AsyncFixture : test::AssetFixture {
  AsyncFixture() { Write("Materials/Road.material", R"({"shader": "Lit"})"); }
  void Ask(const std::string& path, Completion& into) {
    assets().LoadAsync<Material>(path, [this, &into](std::shared_ptr<const Material> m) {
      // Set apart from the asset, because a failed load also calls back, with null.
      into.done = true;
      into.asset = std::move(m);
      // Inside a step the counter already includes that step, so the first one reads 1.
      into.step = runtime().clock().physicsSteps();
      into.inStep = runtime().clock().inPhysicsStep();
    });
  }
};

TEST_F(AsyncFixture, CompletesOnTheFirstPhysicsStepAfterTheCall) {
  Completion c;
  Ask("Materials/Road", c);
  EXPECT_FALSE(c.done) << "completed inside the call";
  // The first headless frame (1/60 s) owes no 0.02 s step yet: nothing may complete in it.
  runtime().RunFrame();
  ASSERT_EQ(runtime().clock().physicsSteps(), 0u);
  EXPECT_FALSE(c.done);
  // Two frames make about 0.033 s, enough for one 0.02 s step.
  runtime().RunFrame();
  ASSERT_TRUE(c.done);
  EXPECT_EQ(c.step, 1u);
  EXPECT_TRUE(c.inStep);
  ASSERT_NE(c.asset, nullptr);
  // The same pointer: asynchronous and direct loads share one cached asset.
  EXPECT_EQ(c.asset, assets().Load<Material>("Materials/Road"));
  EXPECT_EQ(assets().pendingAsyncCount(), 0u);
}

TEST_F(AsyncFixture, MissingAssetCompletesWithNullOnALaterStep) {
  LogRecorder log;
  Completion c;
  Ask("Materials/Nowhere", c);
  EXPECT_FALSE(c.done);
  EXPECT_TRUE(log.NoProblems()) << "the load ran inside the call";
  runtime().RunFrames(2);
  EXPECT_TRUE(c.done);
  EXPECT_EQ(c.asset, nullptr);
  EXPECT_TRUE(log.HasProblem({"Materials/Nowhere", "missing"})) << log.Dump();
}

// Asks from inside the game's hooks: a PhysicsStep() and a Frame().
struct Asker : Component {
  std::function<void()> onStep, onFrame;
  void PhysicsStep() override {
    // Emptying the hook before the call makes it run once, and keeps the function alive in f even
    // if it assigns a new hook.
    if (auto f = std::exchange(onStep, nullptr)) f();
  }
  void Frame() override {
    if (auto f = std::exchange(onFrame, nullptr)) f();
  }
};

TEST_F(AsyncFixture, RequestFromAPhysicsStepCompletesOnTheNextStepNotTheSameOne) {
  auto* asker = scene().CreateObject("asker").Attach<Asker>();
  runtime().RunFrames(2);  // started, one step run
  Completion c;
  std::uint64_t askedAt = 0;
  asker->onStep = [&] {
    askedAt = runtime().clock().physicsSteps();
    Ask("Materials/Road", c);
  };
  // Not every frame owes a step, so this runs until the hook has fired. Zero can mean "not asked
  // yet" because the count is at least 1 inside a step.
  for (int i = 0; i < 10 && !askedAt; ++i) runtime().RunFrame();
  ASSERT_NE(askedAt, 0u);
  if (!c.done) runtime().RunFrames(3);
  ASSERT_TRUE(c.done);
  EXPECT_EQ(c.step, askedAt + 1);
}

TEST_F(AsyncFixture, RequestFromAFrameWaitsForTheNextFramesStep) {
  auto* asker = scene().CreateObject("asker").Attach<Asker>();
  runtime().RunFrames(3);
  Completion c;
  std::uint64_t askedAt = 0, askedInFrame = 0;
  asker->onFrame = [&] {
    askedAt = runtime().clock().physicsSteps();
    askedInFrame = runtime().clock().frame();
    Ask("Materials/Road", c);
  };
  // Four frames make about 0.067 s, so the third step, due at 0.06 s, falls in this frame. It runs
  // before Frame(), which leaves the request waiting for the fourth.
  runtime().RunFrame();
  EXPECT_FALSE(c.done);
  while (!c.done && runtime().clock().frame() < askedInFrame + 10) runtime().RunFrame();
  ASSERT_TRUE(c.done);
  EXPECT_EQ(c.step, askedAt + 1);
}

TEST_F(AsyncFixture, CompletionThatAsksAgainWaitsForAnotherStep) {
  Completion first, second;
  assets().LoadAsync<Material>("Materials/Road", [&](std::shared_ptr<const Material> m) {
    first.done = true;
    first.step = runtime().clock().physicsSteps();
    first.asset = std::move(m);
    // Asked while completions are being delivered; the new request must not join the delivery in
    // progress.
    Ask("Materials/Road", second);
  });
  for (int i = 0; i < 10 && !first.done; ++i) runtime().RunFrame();
  ASSERT_TRUE(first.done);
  // A frame is shorter than a step, so no frame runs two, and the loop stopped in the frame that
  // completed the first.
  EXPECT_FALSE(second.done);
  for (int i = 0; i < 10 && !second.done; ++i) runtime().RunFrame();
  ASSERT_TRUE(second.done);
  EXPECT_EQ(second.step, first.step + 1);
}

}  // namespace
}  // namespace sf
