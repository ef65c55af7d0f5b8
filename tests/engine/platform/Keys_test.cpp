// Keys and the back key.
#include <gtest/gtest.h>

#include "tests/engine/platform/InputFixture.h"

namespace sf {
namespace {

using test::InputFixture;

TEST_F(InputFixture, BackGoesDownForOneFrame) {
  // Back() scripts the release too: the second frame reports KeyUp although the test never lets
  // the key go.
  script.Back();
  runtime.RunFrame();
  EXPECT_TRUE(input.backPressed());
  runtime.RunFrame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.KeyUp(KeyCode::Back));
}

TEST_F(InputFixture, EscapeIsTheDesktopBackKey) {
  script.Key(KeyCode::Escape);
  runtime.RunFrame();
  EXPECT_TRUE(input.backPressed());
}

TEST_F(InputFixture, HeldKeyIsDownOnceAndHeldUntilReleased) {
  // The press lands on frame 1, the repeated down on frame 2 and, after Then(3), the release on
  // frame 5.
  script.KeyDown(KeyCode::Left).Then().KeyDown(KeyCode::Left).Then(3).KeyUp(KeyCode::Left);
  runtime.RunFrame();
  EXPECT_TRUE(input.KeyDown(KeyCode::Left));
  EXPECT_TRUE(input.KeyHeld(KeyCode::Left));
  runtime.RunFrame();  // a desktop's key repeat is not a new press
  EXPECT_FALSE(input.KeyDown(KeyCode::Left));
  EXPECT_TRUE(input.KeyHeld(KeyCode::Left));
  // Frames 3 and 4 bring no event; the checks below read frame 5, the one with the release.
  runtime.RunFrames(3);
  EXPECT_TRUE(input.KeyUp(KeyCode::Left));
  EXPECT_FALSE(input.KeyHeld(KeyCode::Left));
  EXPECT_FALSE(input.backPressed());
}

TEST_F(InputFixture, UnknownAndOutOfRangeKeysAreNeverReported) {
  // 250 is cast to a key code that has no name, so both storing the event and asking for that key
  // have to cope with it.
  script.KeyDown(KeyCode::Unknown).KeyDown(static_cast<KeyCode>(250));
  runtime.RunFrame();
  EXPECT_FALSE(input.KeyDown(KeyCode::Unknown));
  EXPECT_FALSE(input.KeyHeld(static_cast<KeyCode>(250)));
}

}  // namespace
}  // namespace sf
