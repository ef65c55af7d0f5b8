// Sliders: the value's range, whole numbers, listeners, the fill image, and dragging.
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Drives one slider through its setters and through scripted pointer input. The listener added
// during set-up appends each reported value to a list, so the tests can check both the value
// itself and which changes were announced. Pointer positions are worked out from the slider's
// rectangle, 800 wide and 60 high around (540, 500).
struct SliderFixture : test::UiFixture {
  Slider* slider = nullptr;
  std::vector<float> heard;
  void SetUp() override {
    SceneObject& o = Widget("Volume", {540, 500}, {800, 60});  // x from 140 to 940
    o.Attach<Image>();
    slider = o.Attach<Slider>();
    slider->AddListener([this](float v) { heard.push_back(v); });
  }
};

struct ClampCase {
  float min, max;
  bool whole;
  float set;
  float expected;
};

class SliderValues : public SliderFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderValues, ValueStaysInRangeAndIsRoundedForWholeNumbers) {
  const ClampCase& c = GetParam();
  // Range and rounding are set before the value, so that the value meets both rules at once.
  slider->SetRange(c.min, c.max);
  slider->SetWholeNumbers(c.whole);
  slider->SetValue(c.set);
  EXPECT_FLOAT_EQ(slider->value(), c.expected);
  EXPECT_GE(slider->value(), slider->minValue());
  EXPECT_LE(slider->value(), slider->maxValue());
}

INSTANTIATE_TEST_SUITE_P(Table, SliderValues,
                         ::testing::Values(ClampCase{0, 1, false, 0.25f, 0.25f}, ClampCase{0, 1, false, 2, 1},
                                           ClampCase{0, 1, false, -3, 0}, ClampCase{0, 10, true, 3.4f, 3},
                                           ClampCase{0, 10, true, 3.5f, 4}, ClampCase{0, 10, true, 12.7f, 10},
                                           ClampCase{-5, 5, true, -2.6f, -3}, ClampCase{0.2f, 0.7f, true, 0.5f, 0.7f},
                                           ClampCase{2, 2, false, 9, 2}));

TEST_F(SliderFixture, ListenersHearChangesOnly) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValueQuietly(0.75f);
  slider->SetValue(7);
  // The repeated 0.5 and the quiet 0.75 are not heard, and 7 is reported as the clamped 1.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1.0f}));
}

TEST_F(SliderFixture, NarrowingTheRangePullsTheValueIn) {
  slider->SetRange(0, 100);
  slider->SetValue(80);
  // Lowering the maximum moves the value from 80 to 50, and listeners hear of it as of any other
  // change.
  slider->SetMaxValue(50);
  EXPECT_EQ(slider->value(), 50);
  EXPECT_EQ(heard.back(), 50);
}

TEST_F(SliderFixture, BadRangesAndValuesAreRefusedWithAWarning) {
  test::LogRecorder log;
  // Reversed bounds are exchanged, giving 0 to 10, so the 4 set below is in range.
  slider->SetRange(10, 0);
  EXPECT_EQ(slider->minValue(), 0);
  EXPECT_EQ(slider->maxValue(), 10);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "swapped"));
  slider->SetValue(4);
  // NaN fails every ordering comparison, so clamping alone cannot be relied on to stop it; the old
  // value 4 must stay.
  slider->SetValue(std::nanf(""));
  EXPECT_EQ(slider->value(), 4);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "NaN"));
}

TEST_F(SliderFixture, FillImageFollowsTheValue) {
  SceneObject& fillObject = Widget("Fill", {400, 30}, {800, 60}, &slider->transform());
  Image* fill = fillObject.Attach<Image>();
  fill->SetFillDirection(FillDirection::LeftToRight);
  slider->SetRange(0, 200);
  slider->SetFillImage(fill);
  EXPECT_FLOAT_EQ(fill->fill(), 0);
  slider->SetValue(50);
  // The fill is the share of the range, 50 / 200 = 0.25, and not the raw value. Of a width of 800
  // that shows 200.
  EXPECT_FLOAT_EQ(fill->fill(), 0.25f);
  const Rect shown = fill->FilledPart(Rect{{0, 0}, {800, 60}});
  EXPECT_FLOAT_EQ(shown.max.x, 200);
}

TEST_F(SliderFixture, DraggingSetsTheValueByPosition) {
  slider->SetRange(0, 10);
  slider->SetWholeNumbers(true);
  script.PointerDown(340, 500);  // a quarter along: 2.5 rounds to 3
  runtime.RunFrame();
  EXPECT_EQ(slider->value(), 3);
  // The end point would give (1040 - 140) / 800 * 10 = 11.25, which is clamped to 10. The checks
  // after two frames catch the drag on its way.
  script.MoveOver({1040, 500}, 4).Then().PointerUp();  // past the right end
  runtime.RunFrames(2);
  EXPECT_GT(slider->value(), 3);
  EXPECT_LT(slider->value(), 10);
  runtime.RunFrames(4);
  EXPECT_EQ(slider->value(), 10);
  EXPECT_EQ(heard.front(), 3);
  EXPECT_EQ(heard.back(), 10);
  // The drag only goes right, so the values must rise strictly; moves that round to the same whole
  // number are not reported again.
  for (std::size_t i = 1; i < heard.size(); ++i) EXPECT_GT(heard[i], heard[i - 1]);  // only changes
}

TEST_F(SliderFixture, VerticalSliderReadsTheOtherAxis) {
  slider->SetDirection(SliderDirection::TopToBottom);
  // The rectangle's top is at y = 530, so 515 lies 15 / 60 = 0.25 along. Measured from the bottom
  // it would be 0.75.
  slider->SetFromScreenPoint({540, 500 + 15});  // a quarter of the height below the top
  EXPECT_FLOAT_EQ(slider->value(), 0.25f);
}

TEST_F(SliderFixture, NonInteractableSliderDoesNotFollowThePointer) {
  slider->SetInteractable(false);
  // Both ends of this drag lie on the slider, so an interactable one would have changed at the
  // first press.
  script.Drag({340, 500}, {900, 500}, 3);
  runtime.RunFrames(6);
  EXPECT_EQ(slider->value(), 0);
  EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace sf
