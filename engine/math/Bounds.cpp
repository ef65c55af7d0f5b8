#include "engine/math/Bounds.h"

namespace sf {

Bounds Bounds::Transformed(const Mat4& m) const {
  // Each world half-size is the sum of the local half-sizes carried by the absolute linear part:
  // the same box as the one around the eight carried corners, at a third of the cost.
  Bounds out;
  out.center = Vec3(m * Vec4(center, 1));
  for (int row = 0; row < 3; ++row) {
    float e = 0;
    for (int col = 0; col < 3; ++col) e += std::abs(m[col][row]) * extents[col];
    out.extents[row] = e;
  }
  return out;
}

}  // namespace sf
