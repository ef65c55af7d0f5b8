#include "engine/effects/EmitShape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace sf {

namespace {
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

// Uniform over the sphere: z uniform in [-1, 1] and the angle around z uniform (Archimedes).
Vec3 RandomUnit(Random& random) {
  const float z = random.Range(-1.0f, 1.0f);
  const float phi = random.Range(0.0f, kTwoPi);
  const float r = std::sqrt(std::max(0.0f, 1 - z * z));
  return {r * std::cos(phi), r * std::sin(phi), z};
}
}  // namespace

EmitPoint SampleEmitShape(EmitShape shape, float radius, float coneAngle, Random& random) {
  radius = std::max(radius, 0.0f);  // also turns NaN into 0
  EmitPoint out;
  switch (shape) {
    case EmitShape::Point: out.direction = RandomUnit(random); break;
    case EmitShape::Sphere: {
      out.direction = RandomUnit(random);
      // The cube root spreads births evenly through the ball's volume rather than piling them
      // at the centre; no draw at all for a ball of radius 0, the common burst from a point.
      if (radius > 0) out.position = out.direction * (radius * std::cbrt(random.Value()));
      break;
    }
    case EmitShape::Cone: {
      // Directions uniform over the spherical cap within the half-angle of +z.
      const float half = glm::radians(std::clamp(coneAngle, 0.0f, 90.0f));
      const float cosZ = random.Range(std::cos(half), 1.0f);
      const float phi = random.Range(0.0f, kTwoPi);
      const float sinZ = std::sqrt(std::max(0.0f, 1 - cosZ * cosZ));
      out.direction = {sinZ * std::cos(phi), sinZ * std::sin(phi), cosZ};
      if (radius > 0) {
        const float r = radius * std::sqrt(random.Value());
        const float a = random.Range(0.0f, kTwoPi);
        out.position = {r * std::cos(a), r * std::sin(a), 0};
      }
      break;
    }
  }
  return out;
}

}  // namespace sf
