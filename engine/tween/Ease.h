// Easing curves of tweens: how progress through a tween's duration maps to progress of its value.
// Pure functions of their argument; callable from any thread.
#pragma once

namespace sf {

/// The shape a tween's value follows over its duration.
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

/// The easing every tween gets unless told otherwise: fast start, gentle arrival.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress at time fraction `t`. `t` is clamped to 0..1; the result is exactly 0 at 0 and
/// exactly 1 at 1, and Back and Elastic overshoot in between. An unknown value eases linearly.
float EaseValue(Ease ease, float t);

}  // namespace sf
