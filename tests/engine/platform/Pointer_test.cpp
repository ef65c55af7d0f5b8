// The primary pointer as the game reads it: down, up, held, position and the horizontal axis.
#include <gtest/gtest.h>

#include "tests/engine/platform/InputFixture.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

using test::InputFixture;

struct Frame {
  bool down, up, held;
};

TEST_F(InputFixture, PressMoveAndReleaseReadFrameByFrame) {
  script.PointerDown(100, 200).MoveOver({200, 200}, 2).Then().PointerUp();
  std::vector<Frame> seen;
  for (int i = 0; i < 5; ++i) {
    runtime.RunFrame();
    seen.push_back({input.pointerDown(), input.pointerUp(), input.pointerHeld()});
  }
  const std::vector<Frame> expected = {{true, false, true},     // pressed
                                       {false, false, true},    // moved
                                       {false, false, true},    // moved
                                       {false, true, false},    // released
                                       {false, false, false}};  // nothing
  ASSERT_EQ(seen.size(), expected.size());
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].down, expected[i].down) << "frame " << i + 1;
    EXPECT_EQ(seen[i].up, expected[i].up) << "frame " << i + 1;
    EXPECT_EQ(seen[i].held, expected[i].held) << "frame " << i + 1;
  }
  EXPECT_EQ(input.pointerPosition(), Vec2(200, 200));
  EXPECT_EQ(input.pressPosition(), Vec2(100, 200));
}

TEST_F(InputFixture, HorizontalAxisIsPixelsScaledToTheReferenceWidthTimesATenth) {
  script.PointerDown(500, 900).Then().PointerMove(530, 950).Then().PointerMove(530, 990);
  runtime.RunFrame();
  EXPECT_EQ(input.horizontalAxis(), 0);  // the press itself is no movement
  runtime.RunFrame();
  EXPECT_FLOAT_EQ(input.horizontalAxis(), 30 * 0.1f);
  EXPECT_EQ(input.pointerDelta(), Vec2(30, 50));
  runtime.RunFrame();
  EXPECT_EQ(input.horizontalAxis(), 0);  // moved only vertically
  runtime.RunFrame();
  EXPECT_EQ(input.horizontalAxis(), 0);  // held still
}

TEST_F(InputFixture, HorizontalAxisDoesNotDependOnTheScreenWidth) {
  // The same sweep across a third of the screen reads the same on a narrower screen.
  screen.SetSize(540, 960);
  script.PointerDown(90, 400).Then().PointerMove(270, 400);
  runtime.RunFrames(2);
  EXPECT_FLOAT_EQ(input.horizontalAxis(), 180 * (1080.0f / 540) * 0.1f);
  EXPECT_FLOAT_EQ(input.horizontalAxis(), 36);
}

TEST_F(InputFixture, HorizontalAxisCarriesTheWholeMoveOfAFrameHoweverManyEventsItCameIn) {
  // 100 pixels to the right in one frame: one event, five events, or forty back and forth.
  struct Case {
    const char* name;
    std::vector<float> xs;  // the moves of the frame after the press, in order
  };
  const Case cases[] = {{"one move", {600}}, {"five moves", {520, 540, 560, 580, 600}}, {"a jitter", {}}};
  for (const Case& c : cases) {
    std::vector<float> xs = c.xs;
    if (xs.empty()) {
      for (int i = 0; i < 40; ++i) xs.push_back(i % 2 == 0 ? 650.0f - static_cast<float>(i) : 450.0f);
      xs.push_back(600);
    }
    SCOPED_TRACE(c.name);
    script.Clear();
    script.PointerDown(500, 900).Then();
    for (float x : xs) script.PointerMove(x, 900);
    script.Then().PointerUp();
    runtime.RunFrame();
    runtime.RunFrame();
    EXPECT_FLOAT_EQ(input.horizontalAxis(), 100 * 0.1f);
    runtime.RunFrames(2);
  }
  // Spread over frames, the axis adds up to the whole drag.
  script.Clear();
  script.PointerDown(500, 900).MoveOver({600, 900}, 7).Then().PointerUp();
  float sum = 0;
  for (int i = 0; i < 10; ++i) {
    runtime.RunFrame();
    sum += input.horizontalAxis();
  }
  EXPECT_NEAR(sum, 100 * 0.1f, 1e-4f);
}

TEST_F(InputFixture, HorizontalAxisIsZeroWhenNotHeld) {
  script.PointerMove(100, 100).Then().PointerMove(300, 100);  // a mouse moving with no button
  runtime.RunFrames(2);
  EXPECT_EQ(input.horizontalAxis(), 0);
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 100));

  script.PointerDown(300, 100).Then().PointerMove(400, 100).PointerUp();  // moved and let go at once
  runtime.RunFrames(2);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.horizontalAxis(), 0);
}

TEST_F(InputFixture, MovementWithinThePressFrameCounts) {
  script.PointerDown(100, 100).PointerMove(110, 100);
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_FLOAT_EQ(input.horizontalAxis(), 1);
}

TEST_F(InputFixture, TapWithinOneFrameIsDownAndUpTogether) {
  script.PointerDown(10, 10).PointerUp();
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_TRUE(input.pointerUp());
  EXPECT_FALSE(input.pointerHeld());
}

TEST_F(InputFixture, SecondFingerNeverTakesOverThePointer) {
  script.TouchDown(0, {100, 100}).Then().TouchDown(1, {900, 900}).Then().TouchMove(1, {950, 900}).Then().TouchUp(0);
  runtime.RunFrames(3);
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 100));
  EXPECT_EQ(input.horizontalAxis(), 0);
  EXPECT_EQ(input.touchCount(), 2);  // multi-touch is on by default
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerUp());
  runtime.RunFrame();
  EXPECT_FALSE(input.pointerHeld());  // finger 1 is still down, but it is not the pointer
  EXPECT_EQ(input.touchCount(), 1);
}

TEST_F(InputFixture, WithMultiTouchOffOnlyTheFirstFingerCounts) {
  screen.SetMultiTouchEnabled(false);
  script.TouchDown(0, {100, 100}).TouchDown(1, {900, 900}).Then().TouchMove(1, {950, 900});
  runtime.RunFrames(2);
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].pointer, 0);

  // Turning it off while a second finger is down hides that finger from the next frame.
  screen.SetMultiTouchEnabled(true);
  script.TouchUp(0).Then().TouchDown(2, {10, 10}).Then().TouchDown(3, {20, 20});
  runtime.RunFrames(3);
  EXPECT_EQ(input.touchCount(), 2);
  screen.SetMultiTouchEnabled(false);
  runtime.RunFrame();
  EXPECT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touches()[0].pointer, 2);
}

TEST_F(InputFixture, CancelReleasesWithoutAClickAndLetsGoOfKeys) {
  script.PointerDown(10, 10).KeyDown(KeyCode::Space).Then().Cancel();
  runtime.RunFrames(2);
  EXPECT_TRUE(input.pointerUp());
  EXPECT_TRUE(input.pointerCanceled());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_TRUE(input.KeyUp(KeyCode::Space));
  EXPECT_FALSE(input.KeyHeld(KeyCode::Space));
}

TEST_F(InputFixture, StrayEventsAreHarmless) {
  script.PointerUp().TouchMove(7, {1, 1}).TouchUp(7).KeyUp(KeyCode::A);
  runtime.RunFrame();
  EXPECT_FALSE(input.pointerUp());
  EXPECT_FALSE(input.KeyUp(KeyCode::A));
  script.PointerDown(5, 5).PointerDown(6, 6);  // a repeated down is a move
  runtime.RunFrame();
  EXPECT_EQ(input.pointerPosition(), Vec2(6, 6));
  EXPECT_EQ(input.touchCount(), 1);
}

TEST(InputWithoutSource, ReadsNothing) {
  test::TempFolder folder{"nosource"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  runtime.RunFrames(3);
  EXPECT_FALSE(runtime.input().pointerHeld());
  EXPECT_EQ(runtime.input().frame(), 3u);
}

}  // namespace
}  // namespace sf
