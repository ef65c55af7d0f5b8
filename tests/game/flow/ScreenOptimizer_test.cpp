// The frame-rate monitor: a check requested once lowers the rendering resolution in proportion to
// the measured frame rate, 3 s after the monitor started; three fixed steps set 100 %, 75 % or 50 %.
// The headless screen is 1080 × 1920.
#include "game/flow/ScreenOptimizer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "tests/game/services/GameServicesFixture.h"

namespace squadfire {
namespace {

// Drives the monitor through simulated frames: Make() plants the starting frame time, a test
// requests a check or calls a step, RunAt() passes time at a chosen rate, and W() and H() read the
// resulting render size.
class ScreenOptimizerTest : public test::ServicesFixture {
 protected:
  void SetUp() override { Start(); }
  /// A monitor whose smoothed frame time starts at 1 / `fps`, so it measures `fps` from the start.
  ScreenOptimizer& Make(double fps, bool labels) {
    sf::SceneObject& o = scene().CreateObject("Optimizer");
    auto* opt = o.Attach<ScreenOptimizer>();
    opt->deltaTime = static_cast<float>(1.0 / fps);
    // Without labels the four text references stay unset, which the monitor has to cope with.
    if (labels) {
      auto label = [&](const char* name) { return scene().CreateObject(name, &o.transform()).Attach<sf::Text>(); };
      opt->fpsText = label("Fps");
      opt->avgFpsText = label("Avg");
      opt->reso = label("Reso");
      opt->resoAfter = label("ResoAfter");
    }
    return *opt;
  }
  /// Runs frames of 1 / `fps` real (and game) seconds for about `seconds`.
  void RunAt(double fps, double seconds) {
    // Rounded up, so the time run may slightly exceed the request: 2.9 s at 15 frames per second
    // is 43.5, run as 44 frames or about 2.93 s.
    const int frames = static_cast<int>(std::ceil(seconds * fps));
    for (int i = 0; i < frames; ++i) runtime().RunFrame(1.0 / fps);
  }
  int W() { return runtime().screen().renderWidth(); }
  int H() { return runtime().screen().renderHeight(); }
};

struct ScaleCase {
  double fps;
  int width;
  int height;
};

class CheckScale : public ScreenOptimizerTest, public ::testing::WithParamInterface<ScaleCase> {};

// The scale is the rate rounded up, divided by 30 and held between 0.4 and 1. At 15 that is 0.5,
// giving 540x960; at 5 it would be 0.17, so the floor gives 432x768.
TEST_P(CheckScale, TheCheckScalesTheResolutionByTheRoundedUpFrameRateOverThirty) {
  const ScaleCase c = GetParam();
  ScreenOptimizer& opt = Make(c.fps, true);
  opt.CheckFPS();
  RunAt(c.fps, 3.5);
  EXPECT_EQ(W(), c.width);
  EXPECT_EQ(H(), c.height);
  EXPECT_EQ(opt.resoAfter->text(), "ResoAfter\n" + std::to_string(c.width) + "x" + std::to_string(c.height));
  EXPECT_EQ(opt.avgFpsText->text().rfind("AVGFPS:\n", 0), 0u);
  // Skips the eight characters of the heading, its line break included, to reach the number.
  const float average = std::stof(opt.avgFpsText->text().substr(8));
  EXPECT_NEAR(average, c.fps, 0.01);
}

// 20.2 is the case that proves rounding up: rounding to the nearest would give 20 / 30 and a width
// of 720.
INSTANTIATE_TEST_SUITE_P(FrameRates, CheckScale,
                         ::testing::Values(ScaleCase{45, 1080, 1920},  // capped at full size
                                           ScaleCase{30, 1080, 1920}, ScaleCase{20.2, 756, 1344},  // 21 / 30 = 0.7
                                           ScaleCase{15, 540, 960}, ScaleCase{5, 432, 768}));      // the 0.4 floor

TEST_F(ScreenOptimizerTest, AnEarlyCheckWaitsUntilThreeSecondsAfterStart) {
  ScreenOptimizer& opt = Make(15, false);
  opt.CheckFPS();
  RunAt(15, 2.9);
  EXPECT_EQ(W(), 1080);
  // Three more frames bring the total to about 3.13 s, just past the limit.
  RunAt(15, 0.2);
  EXPECT_EQ(W(), 540);
}

TEST_F(ScreenOptimizerTest, ALateCheckIsCarriedOutOnItsFirstFrame) {
  ScreenOptimizer& opt = Make(15, false);
  // Four seconds without a request use up the waiting time, so the check needs only one more
  // frame.
  RunAt(15, 4);
  EXPECT_EQ(W(), 1080);
  opt.CheckFPS();
  runtime().RunFrame(1.0 / 15);
  EXPECT_EQ(W(), 540);
  EXPECT_EQ(H(), 960);
}

TEST_F(ScreenOptimizerTest, OnlyTheFirstRequestStartsACheckAndNoneRunsAfterIt) {
  ScreenOptimizer& opt = Make(20.2, true);
  opt.CheckFPS();
  opt.CheckFPS();
  RunAt(20.2, 3.5);
  EXPECT_EQ(W(), 756);
  opt.ChangeResolutionNormal();
  opt.CheckFPS();
  // Four seconds at 5 frames per second would bring the width down to 432 if the third request
  // were honoured.
  RunAt(5, 4);  // a slow spell after the check changes nothing
  EXPECT_EQ(W(), 1080);
  EXPECT_EQ(opt.resoAfter->text(), "ResoAfter\n1080x1920\n100%");
}

// The rate is low enough for the 0.4 floor and the run is longer than 3 s, so only the absence of
// a request keeps the full size.
TEST_F(ScreenOptimizerTest, WithoutARequestTheResolutionNeverChanges) {
  Make(5, false);
  RunAt(5, 5);
  EXPECT_EQ(W(), 1080);
  EXPECT_EQ(H(), 1920);
}

struct StepCase {
  void (ScreenOptimizer::*step)();
  int width;
  int height;
  const char* label;
};

class FixedStep : public ScreenOptimizerTest, public ::testing::WithParamInterface<StepCase> {};

// The steps act at once, with no wait or measurement, and add a percentage line that the label of
// a measured check does not have.
TEST_P(FixedStep, SetsItsShareOfTheScreenAndSaysSo) {
  const StepCase c = GetParam();
  ScreenOptimizer& opt = Make(60, true);
  runtime().RunFrame();
  (opt.*c.step)();
  EXPECT_EQ(W(), c.width);
  EXPECT_EQ(H(), c.height);
  EXPECT_EQ(opt.resoAfter->text(), c.label);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FixedStep,
    ::testing::Values(StepCase{&ScreenOptimizer::ChangeResolution50, 540, 960, "ResoAfter\n540x960\n50%"},
                      StepCase{&ScreenOptimizer::ChangeResolutionTo75, 810, 1440, "ResoAfter\n810x1440\n75%"},
                      StepCase{&ScreenOptimizer::ChangeResolutionNormal, 1080, 1920, "ResoAfter\n1080x1920\n100%"}));

TEST_F(ScreenOptimizerTest, LabelsShowTheFrameRateAndTheScreenAtStart) {
  ScreenOptimizer& opt = Make(25, true);
  RunAt(25, 0.5);
  EXPECT_EQ(opt.fpsText->text(), "FPS: 25");
  EXPECT_EQ(opt.reso->text(), "Resolution\n1080x1920");
  EXPECT_EQ(opt.avgFpsText->text(), "");
  EXPECT_EQ(opt.resoAfter->text(), "");
  // After 180 frames only 0.9 to the power 180 of the old difference is left, far too little to
  // show in a whole number.
  RunAt(60, 3);  // the smoothed rate follows the frames a tenth of the way each time
  EXPECT_EQ(opt.fpsText->text(), "FPS: 60");
}

// 12 / 30 is exactly 0.4, so the check lands on the floor. The 75 % step then gives 810, a share
// of the full 1080 and not of the reduced 432.
TEST_F(ScreenOptimizerTest, WithNoLabelsEverythingStillWorks) {
  ScreenOptimizer& opt = Make(12, false);
  opt.CheckFPS();
  RunAt(12, 3.5);
  EXPECT_EQ(W(), 432);
  opt.ChangeResolutionTo75();
  EXPECT_EQ(W(), 810);
  EXPECT_NEAR(opt.Fps(), 12, 0.01);
}

TEST_F(ScreenOptimizerTest, AStalledClockNeitherBreaksTheLabelsNorTheCheck) {
  ScreenOptimizer& opt = Make(60, true);
  runtime().clock().SetTimeScale(0);
  opt.CheckFPS();
  runtime().RunFrames(600);
  EXPECT_EQ(W(), 1080);  // no game time passes, so the check still waits
  EXPECT_EQ(opt.fpsText->text().rfind("FPS: ", 0), 0u);
  runtime().clock().SetTimeScale(1);
  // 60 / 30 is capped at full size, so a rate spoiled by the stall to 29 or less would show up as
  // a smaller width.
  RunAt(60, 3.5);
  EXPECT_EQ(W(), 1080);
}

}  // namespace
}  // namespace squadfire
