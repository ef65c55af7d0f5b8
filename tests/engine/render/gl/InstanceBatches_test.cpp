// Grouping renderers for instanced drawing, without a GL context: one group per mesh and shader
// (per material for water), renderers' own colours per instance, only live renderers, and the
// same order on every run.
#include "engine/render/gl/InstanceBatches.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf::gl {
namespace {

// Builds small scenes of MeshRenderers in a real Runtime, runs InstanceBatches::Collect on the
// scene and inspects the resulting groups as plain data. Add makes one object per renderer and
// hands the renderer back, so a test can recolour or hide it. No frame is stepped here: Collect
// reads the scene as it stands at the call, and a second Collect replaces the result of the first.
class InstanceBatchesTest : public ::testing::Test {
 protected:
  InstanceBatchesTest() {
    RuntimeOptions o = test::TempRuntimeOptions(dir);
    runtime = std::make_unique<Runtime>(o);
  }
  MeshRenderer& Add(Primitive p, std::shared_ptr<const Material> m, Vec3 at = Vec3(0)) {
    SceneObject& o = runtime->scene().CreateObject("R");
    o.transform().SetPosition(at);
    auto* r = o.Attach<MeshRenderer>();
    r->SetPrimitive(p);
    r->SetMaterial(std::move(m));
    return *r;
  }
  // Declared before `runtime` so that it is destroyed after it: the runtime's options are made
  // from this folder.
  test::TempFolder dir{"batches"};
  std::unique_ptr<Runtime> runtime;
};

TEST_F(InstanceBatchesTest, RenderersShareAGroupByMeshAndShaderAndWaterSplitsByMaterial) {
  auto red = test::ShaderMaterial("Lit", {1, 0, 0, 1});
  auto blue = test::ShaderMaterial("Lit", {0, 0, 1, 1});
  auto sea = test::ShaderMaterial("Water", {0, 0.5f, 1, 1});
  auto lake = test::ShaderMaterial("Water", {0, 0.4f, 0.6f, 1});
  Add(Primitive::Capsule, red);
  Add(Primitive::Cube, red);
  Add(Primitive::Capsule, blue);  // another lit material: the same group
  Add(Primitive::Plane, sea);
  Add(Primitive::Plane, lake);
  Add(Primitive::Plane, sea);
  Add(Primitive::Plane, red);  // a lit plane is not water

  InstanceBatches batches;
  batches.Collect(runtime->scene());
  // Seven renderers fall into five groups, ordered by first appearance: lit capsules (red and
  // blue), the lit cube, `sea` planes (two, although `lake` came between them), the `lake` plane,
  // and the lit plane.
  ASSERT_EQ(batches.batches().size(), 5u);
  const auto& b = batches.batches();
  EXPECT_EQ(b[0].primitive, Primitive::Capsule);
  EXPECT_EQ(b[0].instances.size(), 2u);
  EXPECT_EQ(b[1].primitive, Primitive::Cube);
  EXPECT_EQ(b[2].shader, SurfaceShader::Water);
  EXPECT_EQ(b[2].material, sea.get());
  EXPECT_EQ(b[2].instances.size(), 2u);
  EXPECT_EQ(b[3].material, lake.get());
  EXPECT_EQ(b[4].shader, SurfaceShader::Lit);
  // A lit group can mix materials, so it names none; the colour travels with each instance
  // instead.
  EXPECT_EQ(b[4].material, nullptr);
  EXPECT_EQ(batches.instanceCount(), 7u);
}

TEST_F(InstanceBatchesTest, EachInstanceCarriesItsPlacementAndTheColourItIsDrawnIn) {
  auto white = test::ShaderMaterial("Lit", {1, 1, 1, 1});
  Add(Primitive::Capsule, white, Vec3(1, 2, 3)).SetColor({0, 1, 0, 0.5f});
  Add(Primitive::Capsule, white, Vec3(-4, 0, 0));
  InstanceBatches batches;
  batches.Collect(runtime->scene());
  ASSERT_EQ(batches.batches().size(), 1u);
  const auto& instances = batches.batches()[0].instances;
  ASSERT_EQ(instances.size(), 2u);
  // Column 3 of a glm matrix holds the translation.
  EXPECT_EQ(Vec3(instances[0].model[3]), Vec3(1, 2, 3));
  EXPECT_EQ(instances[0].color, Vec4(0, 1, 0, 0.5f)) << "the override";
  EXPECT_EQ(Vec3(instances[1].model[3]), Vec3(-4, 0, 0));
  EXPECT_EQ(instances[1].color, Vec4(1, 1, 1, 1)) << "the material's colour";
}

TEST_F(InstanceBatchesTest, OnlyLiveRenderersAreCollectedAndGroupsEmptiedByHidingGo) {
  auto white = test::ShaderMaterial("Lit", {1, 1, 1, 1});
  MeshRenderer& cube = Add(Primitive::Cube, white);
  MeshRenderer& sphere = Add(Primitive::Sphere, white);
  InstanceBatches batches;
  batches.Collect(runtime->scene());
  ASSERT_EQ(batches.batches().size(), 2u);

  // Two separate switches are covered: the renderer's own flag and the shown state of its object.
  // Only the second is turned back on below, so the cube stays out.
  cube.SetVisible(false);
  sphere.object().SetShown(false);
  batches.Collect(runtime->scene());
  EXPECT_TRUE(batches.batches().empty()) << "no empty group is left to draw";

  sphere.object().SetShown(true);
  batches.Collect(runtime->scene());
  ASSERT_EQ(batches.batches().size(), 1u);
  EXPECT_EQ(batches.batches()[0].primitive, Primitive::Sphere);
  EXPECT_EQ(batches.batches()[0].instances.size(), 1u) << "nothing carried over from earlier frames";
}

TEST_F(InstanceBatchesTest, AMeshAssetIsDrawnAsACubeTheSizeOfItsBounds) {
  MeshRenderer& r = Add(Primitive::Sphere, test::ShaderMaterial("Lit", {1, 1, 1, 1}), Vec3(10, 0, 0));
  r.meshPath = "Meshes/Tank";
  r.meshBounds = Bounds::FromCenterSize(Vec3(0, 1, 0), Vec3(2, 2, 4));
  InstanceBatches batches;
  batches.Collect(runtime->scene());
  ASSERT_EQ(batches.batches().size(), 1u);
  EXPECT_EQ(batches.batches()[0].primitive, Primitive::Cube);
  // The unit cube's corner is scaled by the bounds' size, then moved by their centre and the
  // object's position: x = 0.5·2 + 0 + 10 = 11, y = 0.5·2 + 1 = 2, z = 0.5·4 = 2.
  const Mat4& m = batches.batches()[0].instances[0].model;
  EXPECT_EQ(Vec3(m * Vec4(0.5f, 0.5f, 0.5f, 1)), Vec3(11, 2, 2)) << "the cube's corner on the bounds' corner";
}

}  // namespace
}  // namespace sf::gl
