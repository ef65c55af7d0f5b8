// Vibration: pulses are recorded and traced while it is on, and ignored while it is off.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Each test starts a runtime through the fixture, pulses through the `vibration()` service and
// reads the outcome back from `localVibration().pulses()`, the "vibrate" trace events or the log.
// `Start()` has to come first, because `services()` and `Trace()` dereference the runtime it
// makes.
class VibrationTest : public test::ServicesTest {};

TEST_F(VibrationTest, PulsesAreRecordedAndTracedWhileOn) {
  Start();
  Vibration& vibration = services().vibration();
  EXPECT_TRUE(vibration.Enabled());
  vibration.Vibrate(25);
  // Two frames run between the pulses so that the second one is stamped with frame 2, as checked
  // below.
  runtime_->RunFrames(2);
  vibration.Vibrate(100);
  const auto& pulses = services().localVibration().pulses();
  ASSERT_EQ(pulses.size(), 2u);
  EXPECT_EQ(pulses[0].milliseconds, 25);
  EXPECT_EQ(pulses[1].milliseconds, 100);
  EXPECT_EQ(pulses[1].frame, 2u);
  const auto traced = Trace("vibrate");
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["ms"], 25);
  EXPECT_EQ(traced[1]["ms"], 100);
}

TEST_F(VibrationTest, PulsesWhileOffAreIgnored) {
  Start();
  Vibration& vibration = services().vibration();
  vibration.SetEnabled(false);
  vibration.Vibrate(25);
  EXPECT_TRUE(services().localVibration().pulses().empty());
  EXPECT_TRUE(Trace("vibrate").empty());
  vibration.SetEnabled(true);
  vibration.Vibrate(30);
  EXPECT_EQ(services().localVibration().pulses().size(), 1u);
}

TEST_F(VibrationTest, APulseWithoutLengthIsAWarning) {
  Start();
  // Recording begins after the runtime is up, so start-up lines cannot add to the two expected
  // warnings.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  services().vibration().Vibrate(0);
  services().vibration().Vibrate(-5);
  EXPECT_TRUE(services().localVibration().pulses().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace sf
