// Input sources: when scripted actions arrive, and the window's event queue.
#include <gtest/gtest.h>

#include "engine/platform/InputSourceQueue.h"
#include "tests/engine/platform/InputFixture.h"

namespace sf {
namespace {

using test::InputFixture;

TEST_F(InputFixture, ScriptWrittenBetweenFramesLandsOnTheNextFrame) {
  runtime.RunFrames(5);
  script.PointerDown(1, 1);
  // Five frames have run, so the script's cursor has moved along to the sixth without a call to
  // Then.
  EXPECT_EQ(script.cursorFrame(), 6u);
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
  script.PointerUp();  // the cursor never falls behind the coming frame
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerUp());
}

TEST_F(InputFixture, ActionsCanBeStampedWithAFrame) {
  // Written out of order on purpose: the frame stamp decides when an action arrives, not its place
  // in the script.
  script.AtFrame(4).PointerDown(1, 1).AtFrame(2).Back();
  std::vector<std::uint64_t> downs, backs;
  for (int i = 0; i < 6; ++i) {
    runtime.RunFrame();
    if (input.pointerDown()) downs.push_back(input.frame());
    if (input.backPressed()) backs.push_back(input.frame());
  }
  // Comparing the whole list also shows that the press was reported on no other frame.
  EXPECT_EQ(downs, std::vector<std::uint64_t>{4});
  EXPECT_EQ(backs, std::vector<std::uint64_t>{2});
  EXPECT_EQ(script.pending(), 0u);
}

TEST_F(InputFixture, ActionsForAFrameAlreadyGoneArriveOnTheNextOne) {
  runtime.RunFrames(3);
  // Frame 1 is long past; the press is delivered on frame 4 and not lost.
  script.AtFrame(1).PointerDown(1, 1);
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
}

TEST_F(InputFixture, ScriptAttachedLateCountsFromTheAttachment) {
  runtime.RunFrames(10);
  auto late = std::make_shared<ScriptedInputSource>();
  // With ten frames gone, the press lands on frame 11 and the release on frame 13. Had the script
  // counted from the start of the run, both would be overdue and arrive together on frame 11.
  late->PointerDown(1, 1).Then(2).PointerUp();  // written before Input reads it
  input.SetSource(late);
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerHeld());
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerUp());
}

TEST_F(InputFixture, DragMovesEvenlyAndReleasesAfterTheLastMove) {
  // Four moves take six frames: the press at 0, steps of 100 / 4 = 25, and a release in a frame of
  // its own.
  script.Drag({0, 0}, {100, 0}, 4);
  std::vector<float> xs;
  for (int i = 0; i < 6; ++i) {
    runtime.RunFrame();
    xs.push_back(input.pointerPosition().x);
    // The position is 100 in both of the last two frames, so only the held and up states show that
    // the release came after the final move.
    if (i == 5) {
      EXPECT_FALSE(input.pointerHeld());
      EXPECT_TRUE(input.pointerUp());
    }
  }
  EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100, 100}));
}

TEST_F(InputFixture, WindowEventsPushedIntoTheQueueArriveTogetherNextFrame) {
  auto queue = std::make_shared<QueuedInputSource>();
  // Takes the place of the script the fixture attached.
  input.SetSource(queue);
  // The window flips its top-left y into the bottom-left convention.
  const Vec2 at = InputEvent::FlipY({100, 20}, screen.height());
  EXPECT_EQ(at, Vec2(100, 1900));
  // Queued events carry no frame number; whatever has been pushed by the next frame is read in it.
  queue->Push(InputEvent::Down(0, at));
  queue->Push(InputEvent::PressKey(KeyCode::Escape));
  EXPECT_EQ(queue->pending(), 2u);
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vec2(100, 1900));
  EXPECT_TRUE(input.backPressed());
  // A release can bring its own position, so the pointer jumps to x = 300 with no move event
  // before it.
  queue->Push(InputEvent::UpAt(0, {300, 1900}));
  runtime.RunFrame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), Vec2(300, 1900));
  EXPECT_EQ(queue->pending(), 0u);
}

}  // namespace
}  // namespace sf
