// WorldText: a line (or lines, split at '\n') of text that lives in the 3D world, like the "+10"
// and "x2" on the gates of the road. Data only: the renderer lays it out with the font and draws
// it on its object's x-y plane, reading along +x, facing -z (toward a camera looking along +z),
// unless faceCamera turns it toward the camera each frame. Main thread only.
#pragma once

#include <string>
#include <utility>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class WorldText : public Component {
 public:
  /// Where the lines sit across the object's origin.
  enum class Alignment { Left, Center, Right };

  // --- designer-set ---
  /// What is written.
  std::string text;
  /// Colour of the letters.
  Color color;
  /// Height of one line in world units (before the transform's scale).
  float size = 1;
  /// Left: lines start at the origin; Center: centred on it; Right: end at it. Vertically the
  /// block of lines is always centred on the origin.
  Alignment alignment = Alignment::Center;
  /// Asset path of the font (empty: the renderer's default font).
  std::string fontPath;
  /// Turn toward the camera each frame instead of keeping the object's rotation.
  bool faceCamera = false;

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// Sets what is written.
  void SetText(std::string t) { text = std::move(t); }
  /// Sets the colour of the letters.
  void SetColor(const Color& c) { color = c; }
};

}  // namespace sf
