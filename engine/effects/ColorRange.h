// ColorRange: a designer-set colour drawn per particle somewhere on the line between two colours.
#pragma once

#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace sf {

struct ColorRange {
  Color min;
  Color max;

  /// A colour between min and max, all channels at the same fraction (min when they are equal).
  Color Pick(Random& random) const {
    if (min == max) return min;
    const float t = random.Value();
    return {min.r + (max.r - min.r) * t, min.g + (max.g - min.g) * t, min.b + (max.b - min.b) * t,
            min.a + (max.a - min.a) * t};
  }

  friend bool operator==(const ColorRange&, const ColorRange&) = default;
};

}  // namespace sf
