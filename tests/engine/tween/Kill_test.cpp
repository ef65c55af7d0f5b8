// Stopping tweens: kill by target or by handle, with or without completing, from inside
// completions, and the silent drop of tweens whose target is destroyed.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/Image.h"
#include "tests/engine/tween/TweenFixture.h"

namespace sf {
namespace {

using test::TweenFixture;
using Kill = TweenFixture;

TEST_F(Kill, KilledTweenStopsWhereItIsAndNeverCompletes) {
  int done = 0;
  tweens.MoveX(transform, 10, 1).Then([&] { ++done; });
  tweens.Scale(transform, 3, 1).Then([&] { ++done; });
  runtime.RunFrames(30);
  const Vec3 where = transform.position();
  // Killing by object also finds tweens that were started on its transform, and the result is how
  // many were stopped.
  EXPECT_EQ(tweens.Kill(object), 2);
  // Two seconds at 60 frames a second, well past the one second that either tween would have
  // needed.
  runtime.RunFrames(120);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(transform.position(), where);
  EXPECT_FALSE(tweens.HasTweens(object));
}

TEST_F(Kill, KillByHandleStopsOnlyThatTween) {
  int done = 0;
  auto x = tweens.MoveX(transform, 10, 0.5f).Then([&] { ++done; });
  // Adding 10 instead of 1 tells the completions apart: 10 at the end means that only this one
  // ran.
  tweens.MoveY(transform, 10, 0.5f).Then([&] { done += 10; });
  x.Kill();
  EXPECT_FALSE(x.Running());
  runtime.RunFrames(60);
  EXPECT_EQ(done, 10);
  // The kill came before any frame, so x never left 0.
  EXPECT_EQ(transform.position().x, 0);
}

TEST_F(Kill, KillWithCompleteJumpsToTheEndAndCompletesOnceEvenBeforeItsDelay) {
  int done = 0;
  tweens.Move(transform, {1, 2, 3}, 1).Delay(5).Then([&] { ++done; });
  runtime.RunFrames(3);
  // Three frames are far inside the five second delay, so the tween has not begun to move, yet it
  // still jumps to its end value.
  EXPECT_EQ(tweens.Kill(transform, /*complete=*/true), 1);
  EXPECT_EQ(done, 1);  // at once, inside the call
  EXPECT_EQ(transform.position(), Vec3(1, 2, 3));
  // Delay and duration together take 360 frames, so 400 would reveal a second completion.
  runtime.RunFrames(400);
  EXPECT_EQ(done, 1);
}

TEST_F(Kill, KillOfAComponentLeavesTheObjectsOwnTweensRunning) {
  Image* image = object.Attach<Image>();
  image->SetColor({1, 1, 1, 1});
  tweens.Fade(*image, 0, 0.5f);
  tweens.MoveX(transform, 1, 0.5f);
  // The target is the component alone. The move belongs to the transform of the same object and
  // must go on to its end, 30 frames later.
  EXPECT_EQ(tweens.Kill(*image), 1);
  runtime.RunFrames(30);
  EXPECT_EQ(image->color().a, 1);
  EXPECT_EQ(transform.position().x, 1);
}

TEST_F(Kill, KillingFromInsideACompletionIsSafeAndTheVictimNeverCompletes) {
  SceneObject& other = runtime.scene().CreateObject("other");
  std::vector<std::string> log;
  // The victim is due at 0.5 s and the killer finishes at 0.25 s, so the victim is still halfway
  // when it is killed.
  tweens.MoveX(other.transform(), 5, 0.5f).Then([&] { log.push_back("victim"); });
  tweens.MoveX(transform, 5, 0.25f).Then([&] {
    log.push_back("killer");
    tweens.Kill(other);
    tweens.Kill(object, true);  // its own tween is already completing: not run twice
  });
  runtime.RunFrames(60);
  EXPECT_EQ(log, std::vector<std::string>{"killer"});
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(Kill, CompletingKillFromInsideACompletionCompletesTheOthersOnce) {
  SceneObject& other = runtime.scene().CreateObject("other");
  int others = 0;
  tweens.MoveX(other.transform(), 5, 2).Then([&] { ++others; });
  // Completes the other tween while the frame is still working through tweens, long before its own
  // 2 s are up.
  tweens.MoveX(transform, 5, 0.25f).Then([&] { tweens.Kill(other, true); });
  // 200 frames pass those 2 s, so a second completion at the original time would be counted.
  runtime.RunFrames(200);
  EXPECT_EQ(others, 1);
  EXPECT_EQ(other.transform().position().x, 5);
}

TEST_F(Kill, TweenStartedFromACompletionRunsFromTheNextFrame) {
  int legs = 0;
  tweens.MoveX(transform, 2, 0.5f).Then([&] {
    ++legs;
    tweens.MoveY(transform, 3, 0.5f).Then([&] { ++legs; });
  });
  runtime.RunFrames(30);
  EXPECT_EQ(legs, 1);
  EXPECT_TRUE(tweens.HasTweens(object));
  EXPECT_EQ(transform.position().y, 0);  // the next leg first moves on the next frame
  // Thirty more frames are exactly the second leg's 0.5 s, which leaves no frame to spare for a
  // later start.
  runtime.RunFrames(30);
  EXPECT_EQ(legs, 2);
  EXPECT_EQ(transform.position(), Vec3(2, 3, 0));
}

TEST_F(Kill, TweenOfADestroyedObjectKeepsWorkingUntilTheFrameEndsThenIsDroppedWithoutCompleting) {
  SceneObject& child = runtime.scene().CreateObject("child", &transform);
  int done = 0;
  tweens.MoveX(transform, 10, 1).Then([&] { ++done; });
  tweens.Scale(child.transform(), 2, 1).Then([&] { ++done; });
  SceneObject& bystander = runtime.scene().CreateObject("bystander");
  // Worth 100, so a final count of exactly 100 shows that neither tween of the destroyed pair
  // completed.
  tweens.MoveX(bystander.transform(), 1, 0.5f).Then([&] { done += 100; });
  runtime.RunFrames(10);
  runtime.scene().Destroy(&object);  // takes its child along
  EXPECT_EQ(tweens.Count(), 3u);     // the object still works until the end of the frame
  // The end of this frame drops the two tweens of the parent and the child and leaves the
  // bystander's.
  runtime.RunFrame();
  EXPECT_EQ(tweens.Count(), 1u);
  runtime.RunFrames(60);
  EXPECT_EQ(done, 100);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(Kill, TweenOfARemovedWidgetIsDropped) {
  Image* image = object.Attach<Image>();
  bool done = false;
  auto fade = tweens.Fade(*image, 0, 0.5f).Then([&] { done = true; });
  // The object itself lives on; losing the component alone is enough to drop the fade without
  // completing it.
  object.Detach(image);
  runtime.RunFrames(60);
  EXPECT_FALSE(done);
  EXPECT_FALSE(fade.Running());
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(Kill, KillAllStopsEveryTween) {
  Image* image = object.Attach<Image>();
  tweens.MoveX(transform, 1, 1);
  tweens.Fill(*image, 0, 1);
  // Counts tweens on a transform and on a widget alike, and the list is empty at once, without a
  // frame.
  EXPECT_EQ(tweens.KillAll(), 2);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace sf
