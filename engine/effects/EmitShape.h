// EmitShape: where an effect's particles are born and which way they leave, in its object's space.
//   Point   at the origin, in every direction
//   Sphere  anywhere inside a ball of the effect's radius, straight outward (every direction)
//   Cone    on a disc of the effect's radius across the origin (x-y plane), leaving within the
//           cone's half-angle of +z, the object's forward: muzzle flashes, fountains of coins
#pragma once

#include "engine/core/Random.h"
#include "engine/math/Math.h"

namespace sf {

enum class EmitShape { Point, Sphere, Cone };

/// A birth place and a unit direction to leave along, in the effect object's space.
struct EmitPoint {
  Vec3 position{0};
  Vec3 direction{kForward};
};

/// Draws a birth place and direction from `shape` (radius in world units of the object's space,
/// cone half-angle in degrees, 0..90; bad values are clamped into range).
EmitPoint SampleEmitShape(EmitShape shape, float radius, float coneAngle, Random& random);

}  // namespace sf
