// Material: how a surface is drawn, read from a ".material" file:
//   { "shader": "Lit", "color": [1, 0.5, 0, 1], "texture": "Textures/Road",
//     "properties": { "smoothness": 0.3, "emission": "#ff2200" } }
// A property given as a number is a float, one given as a colour (array or "#rrggbb[aa]") a colour.
// The renderer reads it; the assets module only loads it.
#pragma once

#include <map>
#include <string>

#include "engine/math/Math.h"

namespace sf {

/// A loaded material; immutable and shared once loaded.
struct Material {
  static constexpr const char* kExtension = ".material";

  std::string path;                     // asset path it was loaded from
  std::string shader;                   // shader name; empty for the renderer's default
  Color color;                          // main colour
  std::string texturePath;              // asset path of the main texture (empty: none)
  std::map<std::string, float> floats;  // free-form number properties by name
  std::map<std::string, Color> colors;  // free-form colour properties by name

  /// A float property, or `fallback` when the material has none of that name.
  float Float(const std::string& name, float fallback = 0) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
  }
  /// A colour property, or `fallback` when the material has none of that name.
  Color ColorOf(const std::string& name, Color fallback = {}) const {
    auto it = colors.find(name);
    return it == colors.end() ? fallback : it->second;
  }
};

}  // namespace sf
