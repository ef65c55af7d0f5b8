// The screen: size, density, rendering resolution, sleep timeout, and settings that set them.
#include "engine/platform/Screen.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/engine/platform/InputFixture.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

TEST(Screen, HeadlessDefaultIsAPortraitPhone) {
  Screen screen;
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.height(), 1920);
  EXPECT_EQ(screen.dpi(), 160);
  EXPECT_FALSE(screen.keepAwake());
  EXPECT_TRUE(screen.multiTouchEnabled());
}

// Carries one density per test; the suite below runs the same body for each value in its list.
class UnknownDensity : public ::testing::TestWithParam<float> {};

TEST_P(UnknownDensity, FallsBackTo160) {
  Screen screen;
  screen.SetDpi(GetParam());
  // Checked against the constant and the number, so a changed constant fails here instead of
  // passing unnoticed.
  EXPECT_EQ(screen.dpi(), Screen::kFallbackDpi);
  EXPECT_EQ(screen.dpi(), 160);
}

// NaN and infinity need their own cases: a plain "not above zero" test catches 0 and -1, but NaN
// compares false with everything and infinity is above zero.
INSTANTIATE_TEST_SUITE_P(Table, UnknownDensity,
                         ::testing::Values(0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                                           std::numeric_limits<float>::infinity()));

TEST(Screen, KnownDensityIsKept) {
  Screen screen;
  screen.SetDpi(458);
  EXPECT_EQ(screen.dpi(), 458);
}

TEST(Screen, RenderingResolutionFollowsTheScreenUntilSet) {
  Screen screen;
  screen.SetSize(720, 1280);
  EXPECT_EQ(screen.renderWidth(), 720);
  EXPECT_EQ(screen.renderHeight(), 1280);
  // Setting a resolution cuts the tie to the screen size, so the SetSize that follows leaves 540
  // by 960 alone until ResetResolution ties them together again.
  screen.SetResolution(540, 960);
  screen.SetSize(1080, 1920);
  EXPECT_EQ(screen.renderWidth(), 540);
  EXPECT_EQ(screen.renderHeight(), 960);
  screen.ResetResolution();
  EXPECT_EQ(screen.renderWidth(), 1080);
}

TEST(Screen, NonsenseSizesAreRefusedWithAWarning) {
  test::LogRecorder log;
  Screen screen;
  screen.SetSize(0, 100);
  screen.SetResolution(-5, 10);
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.renderWidth(), 1080);
  // One warning for each refused call, not one for each bad number.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

TEST(Screen, RuntimeSettingsSizeTheScreen) {
  test::TempFolder folder{"settings"};
  RuntimeOptions options = test::TempRuntimeOptions(folder);
  options.settings["screen.width"] = "720";
  options.settings["screen.height"] = "1600";
  // Zero is a well-formed number, so it gets through parsing and is then treated as an unknown
  // density, which gives 160.
  options.settings["screen.dpi"] = "0";
  Runtime runtime{options};
  EXPECT_EQ(runtime.screen().width(), 720);
  EXPECT_EQ(runtime.screen().height(), 1600);
  EXPECT_EQ(runtime.screen().dpi(), 160);
  EXPECT_EQ(runtime.input().screen(), &runtime.screen());
}

TEST(Screen, MalformedSettingsKeepTheDefaultsWithAWarning) {
  test::LogRecorder log;
  // The whole text has to be a number: "1920px" is refused despite its leading digits, while "3e2"
  // is valid exponent notation for 300. That leaves two warnings for three odd values.
  Screen screen({{"screen.width", "wide"}, {"screen.height", "1920px"}, {"screen.dpi", "3e2"}});
  EXPECT_EQ(screen.width(), 1080);
  EXPECT_EQ(screen.height(), 1920);
  EXPECT_EQ(screen.dpi(), 300);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// Input and Screen point at each other without owning each other, so whichever is destroyed first
// must clear the other's pointer or it would dangle. The inner scopes fix the order: first the
// screen goes before the input, then the input before the screen.
TEST(Screen, InputAndScreenForgetEachOtherWhicheverGoesFirst) {
  {
    Input input;
    {
      Screen screen({}, &input);
      EXPECT_EQ(input.screen(), &screen);
    }
    EXPECT_EQ(input.screen(), nullptr);
  }
  Screen screen;
  {
    Input input;
    // The link is made after construction here, while the first half passes the input to the
    // constructor; both ways must be undone on destruction.
    screen.AttachInput(&input);
  }
  EXPECT_EQ(screen.input(), nullptr);
}

}  // namespace
}  // namespace sf
