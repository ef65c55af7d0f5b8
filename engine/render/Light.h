// Light: a light on its object, read by the renderer each frame (the renderer lights with the
// live ones). A directional light shines along its transform's forward from infinitely far; a
// point light shines from its position and fades out to nothing at its range. Main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"

namespace sf {

class Light : public Component {
 public:
  enum class Kind { Directional, Point };

  // --- designer-set ---
  /// How it shines.
  Kind kind = Kind::Directional;
  /// Its colour.
  Color color{1, 0.96f, 0.88f, 1};
  /// Multiplies the colour; 0 is off.
  float intensity = 1;
  /// Point lights only: the distance at which it has faded to nothing, world units.
  float range = 10;

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// The direction the light travels (directional lights): its transform's forward.
  Vec3 direction() const { return transform().forward(); }
  /// Colour × intensity (alpha ignored; a negative intensity counts as 0).
  Vec3 radiance() const { return Vec3(color.r, color.g, color.b) * (intensity > 0 ? intensity : 0.0f); }
};

}  // namespace sf
