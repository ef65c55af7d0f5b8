// Sprite: a picture for widgets, read from a ".sprite" file or taken whole from a ".png":
//   { "texture": "UI/Atlas", "rect": [0, 0, 0.5, 0.5], "color": [1, 1, 1, 1] }
// Every key is optional: no texture is a plain colour, the rect defaults to the whole texture and
// the colour to white. A bare "UI/Coin.png" with no "UI/Coin.sprite" loads as the whole texture.
#pragma once

#include <string>

#include "engine/math/Math.h"

namespace sf {

/// A picture for widgets: a region of a texture, with a tint.
struct Sprite {
  static constexpr const char* kExtension = ".sprite";
  /// A texture with no ".sprite" file of its name is a sprite of the whole texture.
  static constexpr const char* kImageExtension = ".png";

  std::string path;         // asset path it was loaded from
  std::string texturePath;  // asset path of the texture image (may be empty: a plain colour)
  Vec4 rect{0, 0, 1, 1};    // normalised region of the texture (x, y, w, h)
  Color color;              // tint
};

}  // namespace sf
