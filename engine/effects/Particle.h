// Particle: one live particle of a ParticleEffect, as the renderer reads it. Positions and
// velocities are in world space, or in the effect object's space when the effect does not
// simulate in world space (ParticleEffect::worldSpace).
#pragma once

#include "engine/math/Math.h"

namespace sf {

struct Particle {
  /// Where it is now.
  Vec3 position{0};
  /// Units per second.
  Vec3 velocity{0};
  /// Colour now (its start colour with the fade toward the end of its life applied).
  Color color;
  /// Size now, world units across.
  float size = 1;
  /// Turn about the view axis, degrees (confetti spins).
  float rotation = 0;
  /// Seconds since it was born.
  float age = 0;
  /// Seconds it lives in all.
  float lifetime = 1;
  /// Colour, size and spin it was born with (the fades and the spin start from them).
  Color startColor;
  float startSize = 1;
  float angularSpeed = 0;
};

}  // namespace sf
