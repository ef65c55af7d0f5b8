// Easing curves: every family starts at 0 and ends at 1, Out mirrors In, InOut is In then Out.
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace sf {
namespace {

// Checks EaseValue, which maps a curve and a progress to an eased value. A Family ties the In, Out
// and InOut forms of one curve to a name, and the table of families feeds a parameterised suite
// that runs every property test once per row. Separate tests pin single values, overshoot and
// progress outside 0 to 1. A new row in the table is enough to put a new family through the
// property tests.
struct Family {
  const char* name;
  Ease in, out, inOut;
};

// The names become test name suffixes, so they must be unique and made of letters, digits or
// underscores.
const Family kFamilies[] = {
    {"Quad", Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {"Cubic", Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},
    {"Quart", Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {"Quint", Ease::InQuint, Ease::OutQuint, Ease::InOutQuint},
    {"Sine", Ease::InSine, Ease::OutSine, Ease::InOutSine},
    {"Expo", Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},
    {"Circ", Ease::InCirc, Ease::OutCirc, Ease::InOutCirc},
    {"Back", Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {"Elastic", Ease::InElastic, Ease::OutElastic, Ease::InOutElastic},
    {"Bounce", Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

class EaseFamily : public ::testing::TestWithParam<Family> {};

TEST_P(EaseFamily, StartsAtZeroAndEndsAtOneWithoutAJumpAtEitherEnd) {
  const Family f = GetParam();
  for (Ease e : {f.in, f.out, f.inOut}) {
    // The ends are compared exactly, so coming close is not enough: a plain 2^(10(t - 1)), for
    // instance, would give about 0.001 at 0.
    EXPECT_EQ(EaseValue(e, 0), 0.0f);
    EXPECT_EQ(EaseValue(e, 1), 1.0f);
    // Just inside the ends the curve is already close: no formula lands beside its end point.
    EXPECT_NEAR(EaseValue(e, 1e-6f), 0.0f, 0.01f);
    // The tolerance leaves room for steep ends. A circular In curve is still about 0.0014 short of
    // 1 here.
    EXPECT_NEAR(EaseValue(e, 1 - 1e-6f), 1.0f, 0.01f);
  }
}

TEST_P(EaseFamily, OutIsInPlayedBackwards) {
  const Family f = GetParam();
  for (float t = 0.05f; t < 1; t += 0.1f) {
    // For Quad at t = 0.25, Out is 1 - 0.75² = 0.4375.
    EXPECT_NEAR(EaseValue(f.out, t), 1 - EaseValue(f.in, 1 - t), 1e-4f) << "t=" << t;
  }
}

TEST_P(EaseFamily, InOutIsSymmetricAroundTheMiddleAndPassesThroughHalf) {
  const Family f = GetParam();
  EXPECT_NEAR(EaseValue(f.inOut, 0.5f), 0.5f, 1e-5f);
  // Stopping before the middle is enough, because each step also reads the mirrored point 1 - t in
  // the upper half.
  for (float t = 0.05f; t < 0.5f; t += 0.1f) {
    EXPECT_NEAR(EaseValue(f.inOut, t), 1 - EaseValue(f.inOut, 1 - t), 1e-4f) << "t=" << t;
    // Both halves join the ends smoothly to the middle: no value escapes far beyond the range.
    EXPECT_GT(EaseValue(f.inOut, t), -0.2f);
    EXPECT_LT(EaseValue(f.inOut, t), 0.5f + 1e-5f);
  }
}

INSTANTIATE_TEST_SUITE_P(AllFamilies, EaseFamily, ::testing::ValuesIn(kFamilies),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(Ease, KnownValuesAtAQuarter) {
  EXPECT_FLOAT_EQ(EaseValue(Ease::Linear, 0.25f), 0.25f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InQuad, 0.25f), 0.0625f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutQuad, 0.25f), 0.4375f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::InCubic, 0.25f), 0.015625f);
  // The first half is an In curve squeezed to half size, (2t)⁴ / 2 = 8t⁴, which is 0.03125 here.
  EXPECT_FLOAT_EQ(EaseValue(Ease::InOutQuart, 0.25f), 8 * 0.25f * 0.25f * 0.25f * 0.25f);
  EXPECT_NEAR(EaseValue(Ease::InSine, 0.25f), 1 - std::cos(0.25 * 3.14159265 / 2), 1e-6);
  // A quarter lies before 1 / 2.75, so it falls on the first arc of the bounce, 7.5625 t².
  EXPECT_NEAR(EaseValue(Ease::OutBounce, 0.25f), 7.5625 * 0.0625, 1e-6);
}

TEST(Ease, BackAndElasticOvershootWhileTheOthersStayInRange) {
  float backMax = 0, elasticMax = 0, quadMax = 0;
  for (float t = 0; t <= 1; t += 0.01f) {
    backMax = std::max(backMax, EaseValue(Ease::OutBack, t));
    elasticMax = std::max(elasticMax, EaseValue(Ease::OutElastic, t));
    quadMax = std::max(quadMax, EaseValue(Ease::OutQuad, t));
  }
  // Back passes its end by about a tenth. The peak lies inside the range, so it does not matter
  // whether the summed steps reach exactly 1.
  EXPECT_NEAR(backMax, 1.1f, 0.01f);
  EXPECT_GT(elasticMax, 1.1f);
  EXPECT_LE(quadMax, 1.0f);
}

TEST(Ease, ProgressOutsideTheDurationIsClamped) {
  EXPECT_EQ(EaseValue(Ease::OutBack, -3), 0.0f);
  EXPECT_EQ(EaseValue(Ease::InElastic, 7), 1.0f);
  // Comparisons with NaN are false, so a plain clamp could let it through; it has to read as the
  // start.
  EXPECT_EQ(EaseValue(Ease::OutQuad, std::nanf("")), 0.0f);
}

}  // namespace
}  // namespace sf
