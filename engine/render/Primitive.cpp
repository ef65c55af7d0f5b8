/*
 * Keeps one table tying each built-in mesh to its name and size; lookups by value and parsing by
 * name both scan it, so they agree.
 */
#include "engine/render/Primitive.h"

#include <array>

namespace sf {

namespace {
struct PrimitiveInfo {
  Primitive primitive;
  const char* name;
  Vec3 size;
};
// The length is explicit: a missing row would be zero-filled, leaving a null name for
// ParsePrimitive to compare.
constexpr std::array<PrimitiveInfo, 6> kPrimitives{{
    {Primitive::Cube, "Cube", {1, 1, 1}},
    {Primitive::Sphere, "Sphere", {1, 1, 1}},
    {Primitive::Capsule, "Capsule", {1, 2, 1}},
    {Primitive::Cylinder, "Cylinder", {1, 2, 1}},
    {Primitive::Plane, "Plane", {10, 0, 10}},
    {Primitive::Quad, "Quad", {1, 1, 0}},
}};

const PrimitiveInfo& Info(Primitive primitive) {
  for (const auto& info : kPrimitives) {
    if (info.primitive == primitive) return info;
  }
  return kPrimitives[0];  // a value cast from a bad integer draws as a cube
}
}  // namespace

// The capsule's {1, 2, 1} gives a box from (-0.5, -1, -0.5) to (0.5, 1, 0.5).
Bounds PrimitiveBounds(Primitive primitive) { return Bounds::FromCenterSize(Vec3(0), Info(primitive).size); }

const char* PrimitiveName(Primitive primitive) { return Info(primitive).name; }

std::optional<Primitive> ParsePrimitive(std::string_view name) {
  for (const auto& info : kPrimitives) {
    if (name == info.name) return info.primitive;
  }
  return std::nullopt;
}

}  // namespace sf
