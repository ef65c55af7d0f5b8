// Ray: a half-line from an origin along a unit direction, as cameras hand out for picking.
#pragma once

#include "engine/math/Math.h"

namespace sf {

struct Ray {
  /// Where the ray starts (for a camera ray: on the near clip plane).
  Vec3 origin{0};
  /// Unit length.
  Vec3 direction{kForward};

  /// The point `distance` along the ray.
  Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace sf
