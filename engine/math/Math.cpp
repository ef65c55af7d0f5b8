/*
 * Converts between Euler angles in degrees and quaternions, reading the angles back from the
 * rotation matrix.
 */
#include "engine/math/Math.h"

namespace sf {

Quat EulerDegrees(const Vec3& degrees) {
  const Vec3 r = glm::radians(degrees);
  const Quat qx = glm::angleAxis(r.x, kRight);
  const Quat qy = glm::angleAxis(r.y, kUp);
  const Quat qz = glm::angleAxis(r.z, kForward);
  return qy * qx * qz;
}

Vec3 ToEulerDegrees(const Quat& q) {
  // Inverse of qy * qx * qz (YXZ order).
  const Mat4 m = glm::toMat4(q);
  float x = 0, y = 0, z = 0;
  const float m12 = m[2][1];  // row 1, column 2
  x = std::asin(glm::clamp(-m12, -1.0f, 1.0f));
  if (std::abs(m12) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // At x = ±90 degrees y and z turn about the same axis, so y takes the whole turn: (90, 30, 10)
    // comes back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  Vec3 deg = glm::degrees(Vec3{x, y, z});
  for (int i = 0; i < 3; ++i) {
    if (deg[i] < 0) deg[i] += 360.0f;
  }
  return deg;
}

}  // namespace sf
