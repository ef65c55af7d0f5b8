// MeshData: the built-in primitives as triangle lists in CPU memory, before they go to the GPU.
// The shapes match engine/render/Primitive.h's sizes exactly. They are kept lean on purpose: the
// software rasteriser the game is tested on is bound by vertex work, and a squad draws hundreds of
// capsules (about a hundred triangles each).
//
// Winding: for every triangle (a, b, c), cross(b - a, c - a) points out of the surface. In the
// engine's left-handed space that makes faces turned toward the camera clockwise on the screen,
// which is what the renderer tells GL (glFrontFace(GL_CW)). Pure data; any thread.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Primitive.h"

namespace sf::gl {

/// One corner of a triangle: where it is and which way the surface faces there.
struct MeshVertex {
  Vec3 position{0};
  Vec3 normal{0, 1, 0};
};

/// An indexed triangle list.
struct MeshData {
  std::vector<MeshVertex> vertices;
  std::vector<std::uint16_t> indices;
  /// Whether the surface is closed, so back faces can be skipped (a plane or a quad is one-sided
  /// paper that must show from both sides).
  bool closed = true;

  /// indices.size() / 3.
  int triangleCount() const { return static_cast<int>(indices.size() / 3); }
};

/// The mesh of a primitive at scale 1.
MeshData BuildPrimitiveMesh(Primitive primitive);

}  // namespace sf::gl
