// Timed effects by name: a request loads the effect's prefab, places a copy where asked, keeps it
// for its lifetime of game time and destroys it; a lifetime of 0 keeps it for good.
#include "game/services/ParticleManager.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/effects/ParticleEffect.h"
#include "engine/scene/SceneObject.h"
#include "tests/game/services/GameServicesFixture.h"

namespace squadfire {
namespace {

// Length of one headless frame in seconds, the unit in which the lifetime bounds below allow
// slack.
constexpr double kFrame = sf::Runtime::kHeadlessFrame;

// Compares by distance with a small tolerance, since a position worked out through a turned and
// scaled parent picks up float rounding and would rarely match exactly.
bool Near(const sf::Vec3& a, const sf::Vec3& b) { return glm::length(a - b) < 1e-4f; }

class ParticleManagerTest : public test::ServicesFixture {
 protected:
  // The prefab goes to disk before Start makes the runtime over that folder, and the manager is
  // fetched after it. Start replaces the runtime, so a test that called it again would have to
  // fetch the manager again.
  void SetUp() override {
    // Placed at its own local spot and turned, so placements that should override it show.
    Write("Prefabs/VFX/Spark.prefab", R"({
      "position": [0, 1, 0], "rotation": [0, 90, 0],
      "components": [{"type": "ParticleEffect", "fields": {"duration": 0.5, "rate": 20}}],
      "children": [{"name": "Glow"}]
    })");
    Start();
    manager = ParticleManager::Instance();
  }
  /// Runs frames until the first "effect" line; the copy then, found under `parent` (or a root).
  sf::SceneObject* WaitForCopy(sf::Transform* parent = nullptr) {
    // An "effect" line already in the trace ends the wait at once, so this helper suits the first
    // effect of a test. After 300 frames without one it gives null, which callers must check.
    if (!RunUntil([&] { return !Events("effect").empty(); }, 300)) return nullptr;
    // The copy is taken to be the parent's last child; a parent without children gives null.
    if (parent) return parent->childCount() ? &parent->ChildAt(parent->childCount() - 1)->object() : nullptr;
    return scene().Find("Spark");
  }
  // Null until SetUp has started the runtime.
  ParticleManager* manager = nullptr;
};

struct LifetimeCase {
  float time;
  // Whether the copy should still exist after the long wait, which holds for a time of 0.
  bool kept;
};

class ParticleLifetime : public ParticleManagerTest, public ::testing::WithParamInterface<LifetimeCase> {};

TEST_P(ParticleLifetime, ACopyLivesOneStepPlusItsLifetimeOrIsKeptForZero) {
  const LifetimeCase c = GetParam();
  manager->StartParticle("Spark", sf::Vec3{3, 0, 0}, c.time);
  // A Ref turns false once its object is destroyed, which is how the test sees the end of the
  // copy; a raw pointer would be left dangling.
  sf::Ref<sf::SceneObject> copy = WaitForCopy();
  ASSERT_TRUE(copy);
  // Game time of the placement, on the same clock as Now(), so the difference below is the time
  // lived.
  const double placed = Events("effect")[0]["time"];
  EXPECT_EQ(Events("effect")[0]["name"], "Spark");
  ASSERT_NE(copy->Get<sf::ParticleEffect>(), nullptr);
  EXPECT_TRUE(copy->Get<sf::ParticleEffect>()->isPlaying());

  // Up to 600 frames, about ten seconds, far longer than the longest lifetime here. For the kept
  // case the wait is meant to run out with the copy still there.
  RunUntil([&] { return !copy; }, 600);
  if (c.kept) {
    EXPECT_TRUE(copy);
    return;
  }
  ASSERT_FALSE(copy);
  // Gone by the end of the frame that destroyed it: the next physics step (a frame or two later),
  // then the lifetime.
  const double lived = Now() - placed;
  // For a time of 2 the two bounds are about 2.016 and 2.054 seconds: at least one frame more than
  // the lifetime, at most 0.02 s and two frames more. The extra 1e-3 absorbs rounding.
  EXPECT_GE(lived, c.time + kFrame - 1e-3);
  EXPECT_LE(lived, c.time + 0.02 + 2 * kFrame + 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Lifetimes, ParticleLifetime,
                         ::testing::Values(LifetimeCase{0, true}, LifetimeCase{2, false}, LifetimeCase{1, false}));

TEST_F(ParticleManagerTest, AnEffectAppearsNoEarlierThanTwoPhysicsStepsAfterTheRequest) {
  // Read before the request, so that steps taken while the effect waits are counted from the
  // moment it was asked for.
  const auto stepsAtRequest = runtime().clock().physicsSteps();
  manager->StartParticle("Spark", sf::Vec3{0}, 1);
  // Nothing is placed inside the call itself; the copy needs frames to run.
  EXPECT_EQ(scene().Find("Spark"), nullptr);
  ASSERT_NE(WaitForCopy(), nullptr);
  EXPECT_GE(runtime().clock().physicsSteps() - stepsAtRequest, 2u);
}

TEST_F(ParticleManagerTest, AtTimeScaleZeroNothingIsPlacedAndALifetimeDoesNotRunOut) {
  runtime().clock().SetTimeScale(0);
  manager->StartParticle("Spark", sf::Vec3{0}, 1);
  // Two seconds of real time, twice the requested lifetime, in which game time stands still.
  runtime().RunFrames(120);
  EXPECT_TRUE(Events("effect").empty());
  EXPECT_EQ(scene().Find("Spark"), nullptr);

  // The same request is still waiting and goes on once time runs again; it is not made a second
  // time.
  runtime().clock().SetTimeScale(1);
  sf::Ref<sf::SceneObject> copy = WaitForCopy();
  ASSERT_TRUE(copy);
  runtime().clock().SetTimeScale(0);
  runtime().RunFrames(180);  // three seconds of real time
  EXPECT_TRUE(copy);
  runtime().clock().SetTimeScale(1);
  // Ninety frames are 1.5 seconds, enough for the lifetime of 1 to run out now that game time
  // moves, so the pause delayed the end without cancelling it.
  EXPECT_TRUE(RunUntil([&] { return !copy; }, 90));
}

TEST_F(ParticleManagerTest, AnUnknownEffectShowsNothing) {
  // The count catches an empty or half-made object that a search by name would miss.
  const std::size_t before = scene().objectCount();
  manager->StartParticle("NoSuchEffect", sf::Vec3{0}, 1);
  // The second request goes through the overload with a rotation and asks for a copy kept for
  // good, so anything left over would still be there to count.
  manager->StartParticle("NoSuchEffect", sf::Vec3{0}, sf::Quat{1, 0, 0, 0}, 0);
  runtime().RunFrames(120);
  EXPECT_TRUE(Events("effect").empty());
  EXPECT_EQ(scene().objectCount(), before);
}

TEST_F(ParticleManagerTest, PositionAndRotationOverrideThePrefabsPlacementAtTheRoot) {
  const sf::Quat turn = sf::EulerDegrees(sf::Vec3{0, 0, 45});
  manager->StartParticle("Spark", sf::Vec3{1, 2, 3}, turn, 0);
  sf::SceneObject* copy = WaitForCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), nullptr);
  EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 3}));
  // A quaternion and its negative are the same rotation, hence the absolute value. Equal turns
  // give 1, while the prefab's own 90 degrees about y would give about 0.65 and fail.
  EXPECT_GT(std::abs(glm::dot(copy->transform().rotation(), turn)), 1 - 1e-5f);
}

TEST_F(ParticleManagerTest, PositionAloneKeepsThePrefabsRotation) {
  // The last argument is the lifetime, 0 to keep the copy; with no rotation passed, the prefab's
  // 90 degrees about y must survive.
  manager->StartParticle("Spark", sf::Vec3{1, 2, 3}, 0);
  sf::SceneObject* copy = WaitForCopy();
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 3}));
  EXPECT_TRUE(Near(copy->transform().eulerDegrees(), {0, 90, 0}));
}

TEST_F(ParticleManagerTest, UnderAMovedTurnedParentTheCopyLandsOnTheWorldPositionThenFollowsIt) {
  sf::SceneObject& shooter = scene().CreateObject("Shooter");
  shooter.transform().SetPosition({10, 0, -4});
  shooter.transform().SetEulerDegrees({0, 90, 0});
  // The scale makes a mix-up of spaces visible: taken as a local position, {1, 2, 3} would end up
  // at height 4 instead of 2.
  shooter.transform().SetLocalScale(sf::Vec3{2});
  manager->StartParticle("Spark", sf::Vec3{1, 2, 3}, 0, &shooter.transform());
  sf::SceneObject* copy = WaitForCopy(&shooter.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->transform().parent(), &shooter.transform());
  EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 3}));

  // The move is along the world's z although the shooter is turned, so the copy goes from z 3 to z
  // 8, unaffected by the scale of 2.
  shooter.transform().Translate({0, 0, 5});
  EXPECT_TRUE(Near(copy->transform().position(), {1, 2, 8}));
}

TEST_F(ParticleManagerTest, ParentAloneKeepsThePrefabsLocalPlacement) {
  sf::SceneObject& holder = scene().CreateObject("Holder");
  holder.transform().SetPosition({5, 0, 0});
  // This overload takes no position, so the prefab's local {0, 1, 0} is kept and, under a holder
  // at {5, 0, 0}, becomes {5, 1, 0} in the world.
  manager->StartParticle("Spark", 0, &holder.transform());
  sf::SceneObject* copy = WaitForCopy(&holder.transform());
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(Near(copy->transform().localPosition(), {0, 1, 0}));
  EXPECT_TRUE(Near(copy->transform().position(), {5, 1, 0}));
}

TEST_F(ParticleManagerTest, AParentThatDiesBeforeTheCopyIsMadeGetsNoEffect) {
  sf::SceneObject& shooter = scene().CreateObject("Shooter");
  manager->StartParticle("Spark", sf::Vec3{0}, 1, &shooter.transform());
  // Destroyed before any frame has run, so the parent is gone by the time the copy would be
  // placed. The request must then be dropped, not fall back to a copy at the root.
  scene().Destroy(&shooter);
  runtime().RunFrames(120);
  EXPECT_TRUE(Events("effect").empty());
  EXPECT_EQ(scene().Find("Spark"), nullptr);
}

TEST_F(ParticleManagerTest, AParentThatDiesWithinTheLifetimeTakesTheCopyAlong) {
  sf::SceneObject& shooter = scene().CreateObject("Shooter");
  manager->StartParticle("Spark", sf::Vec3{0}, 1, &shooter.transform());
  sf::Ref<sf::SceneObject> copy = WaitForCopy(&shooter.transform());
  ASSERT_TRUE(copy);
  scene().Destroy(&shooter);
  // The frame lets the destruction take effect, long before the copy's own lifetime of 1 second is
  // over.
  runtime().RunFrame();
  EXPECT_FALSE(copy);
  RunSeconds(1.5);  // the routine's own destroy finds nothing left
  EXPECT_EQ(scene().Find("Spark"), nullptr);
}

TEST_F(ParticleManagerTest, RequestsRunIndependently) {
  manager->StartParticle("Spark", sf::Vec3{-1, 0, 0}, 0.5f);
  manager->StartParticle("Spark", sf::Vec3{1, 0, 0}, 0);
  // Both effects must be in the trace before the clock for the short one is judged.
  RunUntil([&] { return Events("effect").size() == 2; });
  ASSERT_EQ(Events("effect").size(), 2u);
  // One second outlasts the 0.5 second lifetime and its extra physics step, so the first copy is
  // gone and the kept one remains.
  RunSeconds(1);
  std::vector<sf::SceneObject*> left;
  // Both copies share a name and Find returns a single object, so the roots are walked to count
  // what is left.
  for (sf::Transform* r : scene().roots()) {
    if (r->object().name() == "Spark") left.push_back(&r->object());
  }
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(Near(left[0]->transform().position(), {1, 0, 0}));
}

}  // namespace
}  // namespace squadfire
