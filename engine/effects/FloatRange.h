// FloatRange: a designer-set "between min and max" value; each particle draws its own from it.
#pragma once

#include "engine/core/Random.h"

namespace sf {

struct FloatRange {
  float min = 0;
  float max = 0;

  /// A value in [min, max] (min when max <= min, so a constant costs no random number).
  float Pick(Random& random) const { return max > min ? random.Range(min, max) : min; }

  friend bool operator==(const FloatRange&, const FloatRange&) = default;
};

}  // namespace sf
