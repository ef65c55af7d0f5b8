// (placeholder owned by the assets module, which fills it in; keep the name and these members)
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace sf {

/// A picture for widgets: a region of a texture, with a tint.
struct Sprite {
  std::string path;         // asset path it was loaded from
  std::string texturePath;  // asset path of the texture image (may be empty: a plain colour)
  Vec4 rect{0, 0, 1, 1};    // normalised region of the texture (x, y, w, h)
  Color color;              // tint
};

}  // namespace sf
