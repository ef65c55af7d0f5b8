// The widget kinds (colour, alpha, fill, slider value) and floats through a getter and a setter.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::TweenFixture;

// Tweens widget properties and plain floats, then checks the values midway and at the end. The
// three widgets share one scene object and are reset to known values before each test, so that a
// midpoint can be worked out by hand. Float tweens reach their value through callbacks, and the
// widget or object passed first serves as the owner by which they are found, killed or dropped.
struct WidgetTweens : TweenFixture {
  // The base class is built first, so `object` is already valid when these initialisers run.
  Image* image = object.Attach<Image>();
  Text* text = object.Attach<Text>();
  Slider* slider = object.Attach<Slider>();

  // Known starting values, whatever the widgets' own defaults are.
  void SetUp() override {
    image->SetColor({1, 1, 1, 1});
    image->SetFill(1);
    text->SetColor({1, 1, 1, 1});
    slider->SetValue(0);
  }
};

TEST_F(WidgetTweens, ColourTweensReachTheirEndsOnImagesAndTexts) {
  const Color red{1, 0, 0, 0.5f};
  tweens.Color(*image, red, 0.5f);
  tweens.Color(*text, red, 0.5f).Ease(Ease::Linear);
  runtime.RunFrames(15);
  // Halfway, green has gone from 1 to 0.5 and alpha from 1 to 0.75. Only the text is checked here,
  // since its tween is the linear one.
  EXPECT_NEAR(text->color().g, 0.5f, 1e-3f);
  EXPECT_NEAR(text->color().a, 0.75f, 1e-3f);
  runtime.RunFrames(15);
  EXPECT_EQ(image->color(), red);
  EXPECT_EQ(text->color(), red);
}

TEST_F(WidgetTweens, FadeChangesOnlyAlphaSoAColourTweenCanRunAlongside) {
  tweens.Fade(*image, 0, 1);
  tweens.Fade(*text, 0.25f, 0.5f);
  runtime.RunFrames(10);
  // Passing the current alpha back keeps the fade undisturbed; the new green must then survive the
  // remaining 50 frames.
  image->SetColor({0, 1, 0, image->color().a});  // recoloured while fading
  runtime.RunFrames(50);
  EXPECT_EQ(image->color(), (Color{0, 1, 0, 0}));
  EXPECT_EQ(text->color(), (Color{1, 1, 1, 0.25f}));
}

TEST_F(WidgetTweens, FillAndSliderValue) {
  tweens.Fill(*image, 0.2f, 0.5f);
  tweens.SliderValue(*slider, 0.9f, 0.5f).Ease(Ease::Linear);
  runtime.RunFrames(15);
  EXPECT_NEAR(slider->value(), 0.45f, 1e-3f);
  runtime.RunFrames(15);
  EXPECT_FLOAT_EQ(image->fill(), 0.2f);
  EXPECT_FLOAT_EQ(slider->value(), 0.9f);
}

TEST_F(WidgetTweens, FloatGoesThroughTheGetterAndSetterAndBelongsToItsOwner) {
  float volume = 2;
  int reads = 0;
  auto getter = [&] {
    ++reads;
    return volume;
  };
  tweens
      .Float(
          *slider, getter, [&](float v) { volume = v; }, 4, 0.5f)
      .Ease(Ease::Linear);
  EXPECT_TRUE(tweens.HasTweens(*slider));
  runtime.RunFrames(15);
  EXPECT_EQ(reads, 1);  // the start is read once, when the tween starts
  EXPECT_NEAR(volume, 3, 1e-3f);
  // A kill without the completion flag leaves the value where it was, at 3, and returns the number
  // of tweens removed.
  EXPECT_EQ(tweens.Kill(*slider), 1);
  runtime.RunFrames(30);
  EXPECT_NEAR(volume, 3, 1e-3f);
}

TEST_F(WidgetTweens, FloatOwnedByASceneObjectIsDroppedWithIt) {
  float value = 0;
  bool done = false;
  tweens
      .Float(
          object, [&] { return value; }, [&](float v) { value = v; }, 1, 1)
      .Then([&] { done = true; });
  runtime.RunFrames(10);
  // Destroyed after 10 of 60 frames: the value must stop short of 1 and the completion callback
  // must not run.
  runtime.scene().Destroy(&object);
  runtime.RunFrames(60);
  EXPECT_FALSE(done);
  EXPECT_LT(value, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

TEST_F(WidgetTweens, FloatWithoutASetterIsWarnedAboutAndDoesNothing) {
  test::LogRecorder warnings;
  float value = 0;
  bool done = false;
  auto tween = tweens
                   .Float(
                       *image, [&] { return value; }, nullptr, 1, 0.1f)
                   .Then([&] { done = true; });
  EXPECT_EQ(warnings.Problems().size(), 1u);
  // The returned handle is already finished, yet chaining Then onto it must still work.
  EXPECT_FALSE(tween.Running());
  runtime.RunFrames(10);
  EXPECT_FALSE(done);
}

TEST_F(WidgetTweens, FloatSetterThatCompletesItsOwnTweenCompletesItOnce) {
  float value = 0;
  int done = 0;
  tweens
      .Float(
          *image, [&] { return value; },
          [&](float v) {
            value = v;
            // Completing writes the end value through this same setter, so it is entered again
            // with v = 1 and calls Kill a second time. That nested call must not complete the
            // tween again.
            if (v > 0.5f) tweens.Kill(*image, true);
          },
          1, 1)
      .Then([&] { ++done; });
  runtime.RunFrames(60);
  // Completing from its own setter jumps to the end once and completes once.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(tweens.Count(), 0u);
}

}  // namespace
}  // namespace sf
