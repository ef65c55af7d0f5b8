// Pop-in and pop-out: a grow shows an object and scales it from nothing to 110 % and back to its
// size; a shrink swells it to 110 %, scales it to nothing and hides it; child mode does the same to
// each active child. A new grow or shrink cancels a running one.
#include "game/core/AnimationObjectManager.h"

#include <gtest/gtest.h>

#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "tests/game/services/GameServicesFixture.h"

namespace squadfire {
namespace {

using Anim::AnimationObjectManager;

// Plays grow and shrink animations frame by frame and checks scale, visibility and callbacks at
// the points where one phase ends and the next begins. Six frames make a tenth of a second. With
// the duration of 0.2 used throughout, a grow takes 12 frames up to the overshoot and 12 back,
// while a shrink takes 6 to swell and 12 to vanish. Tests stop one frame before an expected end
// and then run that frame, which pins the timing exactly, or run well past the end to show that
// nothing more happens.
constexpr int kFramesPerTenth = 6;  // 0.1 s of headless frames

// Measures the distance between the two vectors, so an error on one axis is enough to fail. The
// tolerance allows for rounding in the interpolated scales.
bool Near(const sf::Vec3& a, const sf::Vec3& b) { return glm::length(a - b) < 1e-3f; }

class GrowShrinkTest : public test::ServicesFixture {
 protected:
  void SetUp() override { Start(); }
  sf::SceneObject& Make(const char* name, sf::Vec3 scale, sf::Transform* parent = nullptr) {
    sf::SceneObject& o = scene().CreateObject(name, parent);
    o.transform().SetLocalScale(scale);
    return o;
  }
  int calls = 0;
  // The returned callback counts into the fixture's own field, so it stays usable for as long as
  // the test's frames run.
  std::function<void()> Count() {
    return [this] { ++calls; };
  }
};

TEST_F(GrowShrinkTest, GrowJumpsToNothingOvershootsThenSettlesAndCallsBackOnce) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{1});
  o.SetShown(false);
  // The starting scale of 1 plays no part: the object is shown and drops to 0 within the call,
  // then heads for 2 * 1.1 = 2.2 before it settles at 2.
  AnimationObjectManager::Growth(o.transform(), sf::Vec3{2}, 0.2f, false, Count());
  EXPECT_TRUE(o.shownSelf());
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{0}));
  runtime().RunFrames(2 * kFramesPerTenth);
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{2.2f}));
  // Stops at frame 23 of 24, where the callback must not have come yet.
  runtime().RunFrames(2 * kFramesPerTenth - 1);
  EXPECT_EQ(calls, 0);
  runtime().RunFrame();
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{2}));
  EXPECT_EQ(calls, 1);
  runtime().RunFrames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(GrowShrinkTest, GrowingNothingToNothingOnlyShowsTheObject) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{0});
  o.SetShown(false);
  AnimationObjectManager::Growth(o.transform(), sf::Vec3{0}, 0.2f, false, Count());
  EXPECT_TRUE(o.shownSelf());
  EXPECT_FALSE(runtime().tweens().HasTweens(o));
  runtime().RunFrames(60);
  // No tween is made, so the callback never comes. Code that waits for it must not grow nothing to
  // nothing.
  EXPECT_EQ(calls, 0);
}

TEST_F(GrowShrinkTest, ChildModeGrowsEachActiveChildBackToItsOwnScaleAndCallsBackOnce) {
  sf::SceneObject& parent = Make("Group", sf::Vec3{1});
  sf::SceneObject& a = Make("A", sf::Vec3{1}, &parent.transform());
  sf::SceneObject& b = Make("B", sf::Vec3{3}, &parent.transform());
  sf::SceneObject& hidden = Make("Hidden", sf::Vec3{5}, &parent.transform());
  hidden.SetShown(false);
  sf::SceneObject& grandchild = Make("Deep", sf::Vec3{4}, &a.transform());
  // The target of 9 is there to show that child mode ignores it. Each child returns to the scale
  // it had before the call, so B overshoots to 3 * 1.1 = 3.3.
  AnimationObjectManager::Growth(parent.transform(), sf::Vec3{9}, 0.2f, true, Count());
  EXPECT_TRUE(Near(a.transform().localScale(), sf::Vec3{0}));
  EXPECT_TRUE(Near(b.transform().localScale(), sf::Vec3{0}));
  runtime().RunFrames(2 * kFramesPerTenth);
  EXPECT_TRUE(Near(b.transform().localScale(), sf::Vec3{3.3f}));
  runtime().RunFrames(2 * kFramesPerTenth + 10);
  EXPECT_TRUE(Near(a.transform().localScale(), sf::Vec3{1}));
  EXPECT_TRUE(Near(b.transform().localScale(), sf::Vec3{3}));
  EXPECT_TRUE(Near(parent.transform().localScale(), sf::Vec3{1}));  // the target size is not used
  // Children that were hidden beforehand are neither shown nor scaled, and the effect goes one
  // level deep, so the grandchild keeps its 4.
  EXPECT_FALSE(hidden.shownSelf());
  EXPECT_TRUE(Near(hidden.transform().localScale(), sf::Vec3{5}));
  EXPECT_TRUE(Near(grandchild.transform().localScale(), sf::Vec3{4}));
  EXPECT_EQ(calls, 1);
}

TEST_F(GrowShrinkTest, ShrinkSwellsShrinksCallsBackWhileShownThenHides) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{2});
  bool shownAtCallback = false;
  AnimationObjectManager::Shrinked(o.transform(), 0.2f, false, [&] {
    ++calls;
    shownAtCallback = o.shownSelf();
  });
  runtime().RunFrames(kFramesPerTenth);
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{2.2f}));
  // Frame 17 of 18: the object has almost vanished but is still shown, and the callback has not
  // come.
  runtime().RunFrames(2 * kFramesPerTenth - 1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(o.shownSelf());
  runtime().RunFrame();
  EXPECT_EQ(calls, 1);
  // The callback runs before the hiding, so it still finds the object shown, although both happen
  // in the same frame.
  EXPECT_TRUE(shownAtCallback);
  EXPECT_FALSE(o.shownSelf());
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{0}));
}

TEST_F(GrowShrinkTest, ChildModeShrinkCallsBackOnceAndHidesTheChildrenAndTheParent) {
  sf::SceneObject& parent = Make("Group", sf::Vec3{1});
  std::vector<sf::SceneObject*> children;
  for (const char* name : {"A", "B", "C"}) children.push_back(&Make(name, sf::Vec3{1}, &parent.transform()));
  AnimationObjectManager::Shrinked(parent.transform(), 0.2f, true, Count());
  runtime().RunFrames(40);
  // Three children finish, yet the callback comes once for the whole group.
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(parent.shownSelf());
  for (auto* c : children) {
    EXPECT_FALSE(c->shownSelf()) << c->name();
    EXPECT_TRUE(Near(c->transform().localScale(), sf::Vec3{0})) << c->name();
  }
}

TEST_F(GrowShrinkTest, ShrinkingWhatIsAlreadyNothingDoesNothing) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{0});
  AnimationObjectManager::Shrinked(o.transform(), 0.2f, false, Count());
  runtime().RunFrames(60);
  // The call ends early for a scale of zero, so the object is not even hidden and the callback
  // never comes.
  EXPECT_TRUE(o.shownSelf());
  EXPECT_EQ(calls, 0);
}

TEST_F(GrowShrinkTest, ShrinkWhileGrowingCancelsTheGrowAndItsCallback) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{1});
  int grown = 0;
  AnimationObjectManager::Growth(o.transform(), sf::Vec3{1}, 0.2f, false, [&] { ++grown; });
  runtime().RunFrames(kFramesPerTenth);
  // The grow is at frame 6 of 24, still on its way up. Its tweens and its callback both go, and
  // only the shrink reports back.
  AnimationObjectManager::Shrinked(o.transform(), 0.2f, false, Count());
  runtime().RunFrames(60);
  EXPECT_EQ(grown, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(o.shownSelf());
}

TEST_F(GrowShrinkTest, GrowWhileShrinkingCancelsTheShrinkSoTheObjectStaysShown) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{1});
  int shrunk = 0;
  AnimationObjectManager::Shrinked(o.transform(), 0.2f, false, [&] { ++shrunk; });
  // Nine frames lie past the swell of six, in the middle of the vanishing phase. Cancelling must
  // therefore also drop the hiding that waits at its end.
  runtime().RunFrames(kFramesPerTenth + 3);
  AnimationObjectManager::Growth(o.transform(), sf::Vec3{1}, 0.2f, false, Count());
  runtime().RunFrames(60);
  EXPECT_EQ(shrunk, 0);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(o.shownSelf());
  EXPECT_TRUE(Near(o.transform().localScale(), sf::Vec3{1}));
}

TEST_F(GrowShrinkTest, AnObjectDestroyedMidwayDropsItsCallback) {
  sf::SceneObject& o = Make("Panel", sf::Vec3{1});
  AnimationObjectManager::Shrinked(o.transform(), 0.2f, false, Count());
  runtime().RunFrames(kFramesPerTenth + 2);
  scene().Destroy(&o);
  // About ten frames of the shrink were left, so 60 would have brought the callback if it had
  // survived the object.
  runtime().RunFrames(60);
  EXPECT_EQ(calls, 0);
}

}  // namespace
}  // namespace squadfire
