// Vector, quaternion and colour types of the engine, and the few helpers the layers above share.
// Everything is glm underneath; game code uses these names only.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace sf {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

/// Linear RGBA colour, components 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(const Color&, const Color&) = default;
};

/// Rotation from Euler angles in degrees (applied Z, then X, then Y: yaw last, as a camera rig expects).
Quat EulerDegrees(const Vec3& degrees);
/// Euler angles in degrees of a rotation, inverse of EulerDegrees.
Vec3 ToEulerDegrees(const Quat& q);

inline constexpr Vec3 kRight{1, 0, 0};
inline constexpr Vec3 kUp{0, 1, 0};
inline constexpr Vec3 kForward{0, 0, 1};
inline const Quat kIdentityRotation{1, 0, 0, 0};

}  // namespace sf
