// Rect: an axis-aligned rectangle in some 2D space (a widget's local space, canvas units or screen
// pixels, as each use says), y up.
#pragma once

#include "engine/math/Math.h"

namespace sf {

struct Rect {
  Vec2 min{0};
  Vec2 max{0};

  /// A rectangle from its lower-left corner and its size.
  static Rect FromMinSize(Vec2 min, Vec2 size) { return {min, min + size}; }

  Vec2 size() const { return max - min; }
  float width() const { return max.x - min.x; }
  float height() const { return max.y - min.y; }
  Vec2 center() const { return (min + max) * 0.5f; }
  /// The point at normalised coordinates `t` ((0,0) the lower-left corner, (1,1) the upper-right).
  Vec2 PointAt(Vec2 t) const { return min + size() * t; }
  /// Whether `p` lies inside or on the border. An empty or inverted rectangle contains nothing.
  bool Contains(Vec2 p) const {
    return max.x > min.x && max.y > min.y && p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace sf
