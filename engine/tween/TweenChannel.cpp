#include "engine/tween/TweenChannel.h"

#include <algorithm>

namespace sf {

Quat Mix(const Quat& a, const Quat& b, float e) {
  if (e == 1) return b;
  Quat delta = glm::inverse(a) * b;
  // q and −q are the same rotation; the one with w ≥ 0 turns by at most half a turn.
  if (delta.w < 0) delta = -delta;
  const Vec3 axis{delta.x, delta.y, delta.z};
  const float sinHalf = glm::length(axis);
  if (sinHalf < 1e-7f) return a;
  const float angle = 2 * std::atan2(sinHalf, delta.w);
  return a * glm::angleAxis(angle * e, axis / sinHalf);
}

Vec3 PunchOffset(const Vec3& amount, float e, int vibrato, float elasticity) {
  if (e >= 1) return Vec3(0);
  constexpr float kTwoPi = 6.28318530717959f;
  float swing = std::sin(kTwoPi * static_cast<float>(std::max(vibrato, 1)) * e);
  if (swing < 0) swing *= std::clamp(elasticity, 0.0f, 1.0f);
  return amount * (swing * (1 - e));
}

}  // namespace sf
