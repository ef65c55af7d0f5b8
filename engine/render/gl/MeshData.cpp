// Procedural primitives. Curved shapes are rings of vertices around the y axis; every ring keeps
// its own copies of shared corners only where the normal must break (the cylinder's rim).
#include "engine/render/gl/MeshData.h"

#include <cmath>

namespace sf::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
// Segments around the y axis: twelve keeps a capsule under a hundred triangles and still reads round
// at the size a soldier takes on a phone screen.
constexpr int kAround = 12;

std::uint16_t Add(MeshData& mesh, Vec3 position, Vec3 normal) {
  mesh.vertices.push_back({position, normal});
  return static_cast<std::uint16_t>(mesh.vertices.size() - 1);
}

/// Adds triangle (a, b, c), flipped when needed so that it faces along its corners' normals.
void Triangle(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c) {
  const Vec3& pa = mesh.vertices[a].position;
  const Vec3& pb = mesh.vertices[b].position;
  const Vec3& pc = mesh.vertices[c].position;
  const Vec3 facing = mesh.vertices[a].normal + mesh.vertices[b].normal + mesh.vertices[c].normal;
  if (glm::dot(glm::cross(pb - pa, pc - pa), facing) < 0) std::swap(b, c);
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

void Quad(MeshData& mesh, std::uint16_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d) {
  Triangle(mesh, a, b, c);
  Triangle(mesh, a, c, d);
}

MeshData Cube() {
  MeshData mesh;
  // One face per axis direction, four corners each (hard edges need their own normals).
  for (int axis = 0; axis < 3; ++axis) {
    for (float side : {-1.0f, 1.0f}) {
      Vec3 n(0);
      n[axis] = side;
      Vec3 u(0), v(0);
      u[(axis + 1) % 3] = 0.5f;
      v[(axis + 2) % 3] = 0.5f;
      const Vec3 centre = n * 0.5f;
      const auto a = Add(mesh, centre - u - v, n);
      const auto b = Add(mesh, centre + u - v, n);
      const auto c = Add(mesh, centre + u + v, n);
      const auto d = Add(mesh, centre - u + v, n);
      Quad(mesh, a, b, c, d);
    }
  }
  return mesh;
}

/// Joins ring `lower` to ring `upper` (each kAround vertices starting at those indices).
void JoinRings(MeshData& mesh, std::uint16_t lower, std::uint16_t upper) {
  for (int i = 0; i < kAround; ++i) {
    const int j = (i + 1) % kAround;
    Quad(mesh, static_cast<std::uint16_t>(lower + i), static_cast<std::uint16_t>(lower + j),
         static_cast<std::uint16_t>(upper + j), static_cast<std::uint16_t>(upper + i));
  }
}

/// Joins a pole vertex to a ring.
void Fan(MeshData& mesh, std::uint16_t pole, std::uint16_t ring) {
  for (int i = 0; i < kAround; ++i) {
    const int j = (i + 1) % kAround;
    Triangle(mesh, pole, static_cast<std::uint16_t>(ring + i), static_cast<std::uint16_t>(ring + j));
  }
}

/// A ring of kAround vertices at height y on a sphere-like surface of radius r around `centreY`.
std::uint16_t SphereRing(MeshData& mesh, float latitude, float radius, float centreY) {
  const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
  for (int i = 0; i < kAround; ++i) {
    const float angle = 2 * kPi * static_cast<float>(i) / kAround;
    const Vec3 n(std::cos(latitude) * std::cos(angle), std::sin(latitude), std::cos(latitude) * std::sin(angle));
    Add(mesh, Vec3(0, centreY, 0) + n * radius, n);
  }
  return first;
}

MeshData Sphere() {
  MeshData mesh;
  constexpr int kBands = 6;  // latitude bands from pole to pole (even: a ring on the equator)
  const auto bottom = Add(mesh, Vec3(0, -0.5f, 0), Vec3(0, -1, 0));
  std::uint16_t previous = 0;
  for (int band = 1; band < kBands; ++band) {
    const float latitude = -kPi / 2 + kPi * static_cast<float>(band) / kBands;
    const auto ring = SphereRing(mesh, latitude, 0.5f, 0);
    if (band == 1) {
      Fan(mesh, bottom, ring);
    } else {
      JoinRings(mesh, previous, ring);
    }
    previous = ring;
  }
  Fan(mesh, Add(mesh, Vec3(0, 0.5f, 0), Vec3(0, 1, 0)), previous);
  return mesh;
}

MeshData Capsule() {
  MeshData mesh;
  // Two hemispheres of radius 0.5 whose centres sit 0.5 above and below the middle; the rings at
  // their equators are joined by the straight part.
  constexpr int kCapBands = 2;
  const auto bottom = Add(mesh, Vec3(0, -1, 0), Vec3(0, -1, 0));
  std::uint16_t previous = 0;
  for (int band = 1; band <= kCapBands; ++band) {
    const float latitude = -kPi / 2 + (kPi / 2) * static_cast<float>(band) / kCapBands;
    const auto ring = SphereRing(mesh, latitude, 0.5f, -0.5f);
    if (band == 1) {
      Fan(mesh, bottom, ring);
    } else {
      JoinRings(mesh, previous, ring);
    }
    previous = ring;
  }
  for (int band = 0; band < kCapBands; ++band) {
    const float latitude = (kPi / 2) * static_cast<float>(band) / kCapBands;
    const auto ring = SphereRing(mesh, latitude, 0.5f, 0.5f);
    JoinRings(mesh, previous, ring);
    previous = ring;
  }
  Fan(mesh, Add(mesh, Vec3(0, 1, 0), Vec3(0, 1, 0)), previous);
  return mesh;
}

MeshData Cylinder() {
  MeshData mesh;
  constexpr int kSides = 12;
  auto ring = [&](float y, bool cap) {
    const auto first = static_cast<std::uint16_t>(mesh.vertices.size());
    for (int i = 0; i < kSides; ++i) {
      const float angle = 2 * kPi * static_cast<float>(i) / kSides;
      const Vec3 out(std::cos(angle), 0, std::sin(angle));
      Add(mesh, Vec3(out.x * 0.5f, y, out.z * 0.5f), cap ? Vec3(0, y > 0 ? 1 : -1, 0) : out);
    }
    return first;
  };
  const auto low = ring(-1, false);
  const auto high = ring(1, false);
  for (int i = 0; i < kSides; ++i) {
    const int j = (i + 1) % kSides;
    Quad(mesh, static_cast<std::uint16_t>(low + i), static_cast<std::uint16_t>(low + j),
         static_cast<std::uint16_t>(high + j), static_cast<std::uint16_t>(high + i));
  }
  for (float y : {-1.0f, 1.0f}) {
    const auto rim = ring(y, true);
    // A fan from the rim's first corner: no centre vertex needed for a flat convex disc.
    for (int i = 1; i + 1 < kSides; ++i) {
      Triangle(mesh, rim, static_cast<std::uint16_t>(rim + i), static_cast<std::uint16_t>(rim + i + 1));
    }
  }
  return mesh;
}

MeshData Flat(Vec3 u, Vec3 v, Vec3 normal) {
  MeshData mesh;
  mesh.closed = false;
  const auto a = Add(mesh, -u - v, normal);
  const auto b = Add(mesh, u - v, normal);
  const auto c = Add(mesh, u + v, normal);
  const auto d = Add(mesh, -u + v, normal);
  Quad(mesh, a, b, c, d);
  return mesh;
}

}  // namespace

MeshData BuildPrimitiveMesh(Primitive primitive) {
  switch (primitive) {
    case Primitive::Cube: return Cube();
    case Primitive::Sphere: return Sphere();
    case Primitive::Capsule: return Capsule();
    case Primitive::Cylinder: return Cylinder();
    case Primitive::Plane: return Flat(Vec3(5, 0, 0), Vec3(0, 0, 5), Vec3(0, 1, 0));
    case Primitive::Quad: return Flat(Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0), Vec3(0, 0, -1));
  }
  return Cube();
}

}  // namespace sf::gl
