// Primitive: the built-in meshes every renderer can draw without a mesh asset, and their sizes.
// The sizes are the meshes' own (scale 1) and the renderer builds its meshes to match them:
//   Cube      1 × 1 × 1, centred
//   Sphere    diameter 1, centred
//   Capsule   radius 0.5, height 2 along y (caps included), centred
//   Cylinder  diameter 1, height 2 along y, centred
//   Plane     10 × 10 in the x-z plane, facing +y, no thickness (a floor or a road tile)
//   Quad      1 × 1 in the x-y plane, facing -z (toward a camera looking along +z)
#pragma once

#include <optional>
#include <string_view>

#include "engine/math/Bounds.h"

namespace sf {

enum class Primitive { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

/// The box around a primitive at scale 1, in its own space.
Bounds PrimitiveBounds(Primitive primitive);
/// "Cube", "Sphere"...: the name prefab files use.
const char* PrimitiveName(Primitive primitive);
/// The primitive of that name (exact, as PrimitiveName writes it); empty for an unknown name.
std::optional<Primitive> ParsePrimitive(std::string_view name);

}  // namespace sf
