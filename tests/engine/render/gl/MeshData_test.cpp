// The built-in meshes: the sizes Primitive.h promises, faces that point out (so culling keeps the
// side the camera sees), and the triangle budget a squad of hundreds can afford.
#include "engine/render/gl/MeshData.h"

#include <gtest/gtest.h>

#include "engine/render/Primitive.h"

namespace sf::gl {
namespace {

// Builds the mesh of each listed primitive on the CPU and checks its geometry, with no GL context
// involved. A MeshCase pairs a primitive with its triangle limit, and the three parameterised
// tests run once per case: extent against PrimitiveBounds, winding and normals, then triangle
// count. A separate test pins down which meshes count as closed and which way the flat ones face.
struct MeshCase {
  Primitive primitive;
  int maxTriangles;
};

class EveryPrimitive : public ::testing::TestWithParam<MeshCase> {};

TEST_P(EveryPrimitive, SpansExactlyThePrimitivesBounds) {
  const MeshData mesh = BuildPrimitiveMesh(GetParam().primitive);
  ASSERT_FALSE(mesh.vertices.empty());
  // The range starts inside out, so the first vertex replaces both ends. The emptiness check above
  // keeps these start values from being compared with the bounds.
  Vec3 lo(1e9f), hi(-1e9f);
  for (const MeshVertex& v : mesh.vertices) {
    lo = glm::min(lo, v.position);
    hi = glm::max(hi, v.position);
  }
  const Bounds expected = PrimitiveBounds(GetParam().primitive);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_NEAR(lo[axis], expected.min()[axis], 1e-4f) << PrimitiveName(GetParam().primitive) << " axis " << axis;
    EXPECT_NEAR(hi[axis], expected.max()[axis], 1e-4f) << PrimitiveName(GetParam().primitive) << " axis " << axis;
  }
}

TEST_P(EveryPrimitive, EveryTriangleWindsTowardItsNormalsAndIndicesStayInRange) {
  const MeshData mesh = BuildPrimitiveMesh(GetParam().primitive);
  ASSERT_EQ(mesh.indices.size() % 3, 0u);
  for (std::size_t i = 0; i < mesh.indices.size(); i += 3) {
    // Indices are checked before use because the vector's operator[] does no range check.
    ASSERT_LT(mesh.indices[i], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 1], mesh.vertices.size());
    ASSERT_LT(mesh.indices[i + 2], mesh.vertices.size());
    const MeshVertex& a = mesh.vertices[mesh.indices[i]];
    const MeshVertex& b = mesh.vertices[mesh.indices[i + 1]];
    const MeshVertex& c = mesh.vertices[mesh.indices[i + 2]];
    // The cross product follows the winding order and its length is twice the triangle's area, so
    // a near-zero length means the corners coincide or lie on one line. Such a face has no
    // direction to compare with the normals.
    const Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(face), 1e-7f) << "degenerate triangle " << i / 3;
    EXPECT_GT(glm::dot(face, a.normal + b.normal + c.normal), 0) << "triangle " << i / 3 << " faces inward";
    if (mesh.closed) {
      // Every shape here is convex and centred: an outward face points away from the middle.
      const Vec3 centroid = (a.position + b.position + c.position) / 3.0f;
      EXPECT_GT(glm::dot(face, centroid), 0) << "triangle " << i / 3 << " of a closed mesh points inward";
    }
  }
  for (const MeshVertex& v : mesh.vertices) EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
}

TEST_P(EveryPrimitive, StaysWithinItsTriangleBudget) {
  const MeshData mesh = BuildPrimitiveMesh(GetParam().primitive);
  // With the lower limit of 2 below, Plane and Quad must have exactly two triangles.
  EXPECT_LE(mesh.triangleCount(), GetParam().maxTriangles);
  EXPECT_GE(mesh.triangleCount(), 2);
}

// The last argument names each case after its primitive, so a failure report shows the shape
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Meshes, EveryPrimitive,
                         ::testing::Values(MeshCase{Primitive::Cube, 12}, MeshCase{Primitive::Sphere, 120},
                                           MeshCase{Primitive::Capsule, 100}, MeshCase{Primitive::Cylinder, 50},
                                           MeshCase{Primitive::Plane, 2}, MeshCase{Primitive::Quad, 2}),
                         [](const auto& param) { return std::string(PrimitiveName(param.param.primitive)); });

TEST(FlatMeshes, AreOneSidedPaperThatIsNotCulledAndFaceTheWayTheirPrimitiveSays) {
  const MeshData plane = BuildPrimitiveMesh(Primitive::Plane);
  const MeshData quad = BuildPrimitiveMesh(Primitive::Quad);
  EXPECT_FALSE(plane.closed);
  EXPECT_FALSE(quad.closed);
  EXPECT_EQ(plane.vertices[0].normal, Vec3(0, 1, 0)) << "a floor faces up";
  EXPECT_EQ(quad.vertices[0].normal, Vec3(0, 0, -1)) << "a quad faces a camera looking along +z";
  EXPECT_TRUE(BuildPrimitiveMesh(Primitive::Capsule).closed);
}

}  // namespace
}  // namespace sf::gl
