#include "engine/tween/Ease.h"

#include <cmath>

namespace sf {

namespace {

constexpr float kPi = 3.14159265358979f;

// The polynomial families differ only in their power, so one set of shapes serves all four.
float InPower(float t, int n) { return std::pow(t, static_cast<float>(n)); }
float OutPower(float t, int n) { return 1 - std::pow(1 - t, static_cast<float>(n)); }
float InOutPower(float t, int n) {
  const float p = static_cast<float>(n);
  return t < 0.5f ? std::pow(2.0f, p - 1) * std::pow(t, p) : 1 - std::pow(2 - 2 * t, p) / 2;
}

// Back's overshoot: about 10% past the end. InOut uses a larger constant so that each half,
// squeezed into half the time, overshoots by the same amount.
constexpr float kBack = 1.70158f;
constexpr float kBackInOut = kBack * 1.525f;

float InBack(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float OutBack(float t) { return 1 - InBack(1 - t); }
float InOutBack(float t) {
  const float u = 2 * t;
  if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  const float v = u - 2;
  return (v * v * ((kBackInOut + 1) * v + kBackInOut) + 2) / 2;
}

// Elastic rings three times with a period of 0.3 of the duration; the exponential envelope never
// reaches zero, so the ends are set exactly.
float InElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float OutElastic(float t) { return 1 - InElastic(1 - t); }
float InOutElastic(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float ring = std::sin((20 * t - 11.125f) * (2 * kPi / 4.5f));
  return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * ring / 2 : std::pow(2.0f, -20 * t + 10) * ring / 2 + 1;
}

// Four parabolic hops of falling height, as a dropped ball that loses energy at each bounce.
float OutBounce(float t) {
  constexpr float k = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1 / d) return k * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return k * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return k * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return k * t * t + 0.984375f;
}
float InBounce(float t) { return 1 - OutBounce(1 - t); }
float InOutBounce(float t) { return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }

float InExpo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
float OutExpo(float t) { return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t); }
float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
}

float InCirc(float t) { return 1 - std::sqrt(1 - t * t); }
float OutCirc(float t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
float InOutCirc(float t) {
  const float u = 2 * t;
  return t < 0.5f ? (1 - std::sqrt(1 - u * u)) / 2 : (std::sqrt(1 - (u - 2) * (u - 2)) + 1) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  // NaN fails both tests and is taken as the start.
  if (!(t > 0)) return 0;
  if (t >= 1) return 1;
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InQuad: return InPower(t, 2);
    case Ease::OutQuad: return OutPower(t, 2);
    case Ease::InOutQuad: return InOutPower(t, 2);
    case Ease::InCubic: return InPower(t, 3);
    case Ease::OutCubic: return OutPower(t, 3);
    case Ease::InOutCubic: return InOutPower(t, 3);
    case Ease::InQuart: return InPower(t, 4);
    case Ease::OutQuart: return OutPower(t, 4);
    case Ease::InOutQuart: return InOutPower(t, 4);
    case Ease::InQuint: return InPower(t, 5);
    case Ease::OutQuint: return OutPower(t, 5);
    case Ease::InOutQuint: return InOutPower(t, 5);
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine: return std::sin(t * kPi / 2);
    case Ease::InOutSine: return (1 - std::cos(kPi * t)) / 2;
    case Ease::InExpo: return InExpo(t);
    case Ease::OutExpo: return OutExpo(t);
    case Ease::InOutExpo: return InOutExpo(t);
    case Ease::InCirc: return InCirc(t);
    case Ease::OutCirc: return OutCirc(t);
    case Ease::InOutCirc: return InOutCirc(t);
    case Ease::InBack: return InBack(t);
    case Ease::OutBack: return OutBack(t);
    case Ease::InOutBack: return InOutBack(t);
    case Ease::InElastic: return InElastic(t);
    case Ease::OutElastic: return OutElastic(t);
    case Ease::InOutElastic: return InOutElastic(t);
    case Ease::InBounce: return InBounce(t);
    case Ease::OutBounce: return OutBounce(t);
    case Ease::InOutBounce: return InOutBounce(t);
  }
  return t;
}

}  // namespace sf
