// What a mesh renderer hands the drawing side: world bounds, colour and materials, the visible
// switch, primitive names, and the lights.
#include "engine/render/MeshRenderer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Light.h"
#include "engine/render/WorldText.h"  // compiled here; it is data only
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Builds renderers on scene objects and checks the values a drawing side would read from them.
// World bounds come from the primitive's or mesh asset's local box carried through the object's
// transform and its parents', and are expected to be up to date on each read, without running a
// frame. Colour is resolved in order from override, first material and white, while visibility
// combines the component's own switch with the state of its object. Primitive names and a light's
// direction and radiance are checked as plain conversions.
void ExpectNear(const Vec3& actual, const Vec3& expected, float eps = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

// Hands out a pointer to const, so renderers can share the material but can't recolour it through
// that pointer.
std::shared_ptr<const Material> MaterialOf(Color color) {
  auto m = std::make_shared<Material>();
  m->color = color;
  return m;
}

class MeshRendererTest : public ::testing::Test {
 protected:
  MeshRenderer& MakeRenderer(Primitive primitive, Transform* parent = nullptr) {
    SceneObject& o = runtime.scene().CreateObject("Mesh", parent);
    auto* r = o.Attach<MeshRenderer>();
    r->SetPrimitive(primitive);
    return *r;
  }
  test::TempFolder folder{"render"};
  Runtime runtime{test::TempRuntimeOptions(folder, 7)};
};

// The expected extents are half sizes, measured from the centre: a unit cube has 0.5 on each axis.
struct BoundsCase {
  const char* name;
  Primitive primitive;
  Vec3 position;
  Vec3 euler;
  Vec3 scale;
  Vec3 center;
  Vec3 extents;
};

TEST_F(MeshRendererTest, WorldBoundsFollowPositionRotationAndScale) {
  // Half the diagonal of a unit square, about 0.707. It is the reach along x and z of a cube
  // turned 45 degrees about y: 0.5 · cos 45° + 0.5 · sin 45°.
  const float diag = std::sqrt(2.0f) / 2;
  const BoundsCase cases[] = {
      {"unit cube at the origin", Primitive::Cube, {0, 0, 0}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0.5f, 0.5f}},
      {"moved and scaled cube", Primitive::Cube, {1, 2, 3}, {0, 0, 0}, {2, 4, 6}, {1, 2, 3}, {1, 2, 3}},
      {"negative scale stays a box", Primitive::Cube, {0, 0, 0}, {0, 0, 0}, {-2, 1, 1}, {0, 0, 0}, {1, 0.5f, 0.5f}},
      {"capsule stands two tall", Primitive::Capsule, {0, 1, 0}, {0, 0, 0}, {1, 1, 1}, {0, 1, 0}, {0.5f, 1, 0.5f}},
      {"cylinder stretched", Primitive::Cylinder, {0, 0, 5}, {0, 0, 0}, {2, 0.5f, 2}, {0, 0, 5}, {1, 0.5f, 1}},
      {"sphere", Primitive::Sphere, {-4, 0, 0}, {0, 0, 0}, {3, 3, 3}, {-4, 0, 0}, {1.5f, 1.5f, 1.5f}},
      {"plane is ten across and flat",
       Primitive::Plane,
       {0, 0, 20},
       {0, 0, 0},
       {0.5f, 1, 2},
       {0, 0, 20},
       {2.5f, 0, 10}},
      {"quad stands in x-y", Primitive::Quad, {0, 0, 0}, {0, 0, 0}, {4, 2, 1}, {0, 0, 0}, {2, 1, 0}},
      {"cube turned 45 degrees", Primitive::Cube, {0, 0, 0}, {0, 45, 0}, {1, 1, 1}, {0, 0, 0}, {diag, 0.5f, diag}},
      {"quad laid flat", Primitive::Quad, {0, 0, 0}, {90, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0.5f, 0, 0.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MeshRenderer& r = MakeRenderer(c.primitive);
    r.transform().SetPosition(c.position);
    r.transform().SetEulerDegrees(c.euler);
    r.transform().SetLocalScale(c.scale);
    // The box is aligned to the world axes and its extents never go negative: a scale of -2 on a
    // cube gives 0.5 · 2 = 1. The plane is 10 units across, so scales of 0.5 and 2 give 5 · 0.5 =
    // 2.5 and 5 · 2 = 10.
    const Bounds b = r.bounds();
    ExpectNear(b.center, c.center);
    ExpectNear(b.extents, c.extents);
  }
}

TEST_F(MeshRendererTest, BoundsFollowTheParentAndLaterMoves) {
  SceneObject& squad = runtime.scene().CreateObject("Squad");
  squad.transform().SetPosition({10, 0, 0});
  squad.transform().SetLocalScale({2, 2, 2});
  MeshRenderer& soldier = MakeRenderer(Primitive::Capsule, &squad.transform());
  soldier.transform().SetLocalPosition({1, 1, 0});
  // The parent's scale applies to the child's offset and size alike: 10 + 1 · 2 = 12 in x, 1 · 2 =
  // 2 in y, and the capsule's half height of 1 becomes 2.
  ExpectNear(soldier.bounds().center, {12, 2, 0});
  ExpectNear(soldier.bounds().extents, {1, 2, 1});

  squad.transform().SetPosition({0, 0, 30});  // the road carries the squad
  // No frame ran since the parent moved, so a box cached from the reads above would fail here.
  ExpectNear(soldier.bounds().center, {2, 2, 30});
  ExpectNear(soldier.bounds().min(), {1, 0, 29});
  ExpectNear(soldier.bounds().max(), {3, 4, 31});
}

TEST_F(MeshRendererTest, AMeshAssetUsesItsDesignerSetBounds) {
  MeshRenderer& r = MakeRenderer(Primitive::Sphere);
  r.meshPath = "Meshes/Chest";
  // Given in the mesh's own space, so the transform still applies. With a y scale of 3, the centre
  // rises to 0.5 · 3 = 1.5 and the y extent of 0.5 becomes 1.5.
  r.meshBounds = Bounds::FromCenterSize({0, 0.5f, 0}, {2, 1, 1});
  r.transform().SetPosition({0, 0, 5});
  r.transform().SetLocalScale({1, 3, 1});
  EXPECT_TRUE(r.usesMeshAsset());
  ExpectNear(r.bounds().center, {0, 1.5f, 5});
  ExpectNear(r.bounds().extents, {1, 1.5f, 0.5f});

  // Choosing a primitive also gives up the mesh asset, so the bounds go back to the cube's and x
  // drops from 1 to 0.5.
  r.SetPrimitive(Primitive::Cube);
  EXPECT_FALSE(r.usesMeshAsset());
  ExpectNear(r.bounds().extents, {0.5f, 1.5f, 0.5f});
}

TEST_F(MeshRendererTest, ColourIsTheOverrideElseTheMaterialElseWhite) {
  MeshRenderer& r = MakeRenderer(Primitive::Capsule);
  EXPECT_EQ(r.material(), nullptr);
  EXPECT_EQ(r.color(), Color{});

  const auto blue = MaterialOf({0, 0, 1, 1});
  r.SetMaterial(blue);
  // With no material yet, setting one adds the first entry; with entries present it overwrites the
  // first and leaves the count alone.
  EXPECT_EQ(r.materials.size(), 1u);
  EXPECT_EQ(r.color(), (Color{0, 0, 1, 1}));

  r.SetColor({1, 0, 0, 1});
  EXPECT_EQ(r.color(), (Color{1, 0, 0, 1}));
  EXPECT_EQ(blue->color, (Color{0, 0, 1, 1}));  // the shared material is untouched

  // Removing the override brings the material's blue back, which shows that SetColor hid it and
  // did not replace it.
  r.ResetColor();
  EXPECT_EQ(r.color(), (Color{0, 0, 1, 1}));
}

TEST_F(MeshRendererTest, SetMaterialReplacesOnlyTheFirst) {
  MeshRenderer& r = MakeRenderer(Primitive::Cube);
  const auto a = MaterialOf({1, 0, 0, 1}), b = MaterialOf({0, 1, 0, 1}), c = MaterialOf({0, 0, 1, 1});
  r.materials = {a, b};
  r.SetMaterial(c);
  ASSERT_EQ(r.materials.size(), 2u);
  EXPECT_EQ(r.material(), c);
  EXPECT_EQ(r.materials[1], b);
}

TEST_F(MeshRendererTest, VisibleIsTheEnabledSwitch) {
  MeshRenderer& r = MakeRenderer(Primitive::Cube);
  EXPECT_TRUE(r.visible());
  EXPECT_TRUE(r.Live());
  r.SetVisible(false);
  EXPECT_FALSE(r.enabled());
  EXPECT_FALSE(r.Live());
  r.SetVisible(true);
  r.object().SetShown(false);
  // visible() reports only the component's own switch, so hiding the object leaves it true. Code
  // that asks whether something is drawn needs Live().
  EXPECT_TRUE(r.visible());
  EXPECT_FALSE(r.Live());  // a hidden object draws nothing
}

TEST(PrimitiveNames, RoundTripAndRefuseUnknownNames) {
  for (Primitive p : {Primitive::Cube, Primitive::Sphere, Primitive::Capsule, Primitive::Cylinder, Primitive::Plane,
                      Primitive::Quad}) {
    EXPECT_EQ(ParsePrimitive(PrimitiveName(p)), p) << PrimitiveName(p);
  }
  // Names match exactly, case included, and a miss gives nullopt, not a default shape.
  EXPECT_EQ(ParsePrimitive("cube"), std::nullopt);
  EXPECT_EQ(ParsePrimitive(""), std::nullopt);
  EXPECT_EQ(ParsePrimitive("Torus"), std::nullopt);
}

TEST_F(MeshRendererTest, DirectionalLightShinesAlongItsForward) {
  SceneObject& sun = runtime.scene().CreateObject("Sun");
  auto* light = sun.Attach<Light>();
  sun.transform().SetEulerDegrees({90, 0, 0});  // pitched straight down
  ExpectNear(light->direction(), {0, -1, 0}, 1e-5f);
  light->color = {1, 0.5f, 0, 1};
  light->intensity = 2;
  // Radiance is the colour times the intensity, so it may exceed 1: 1 · 2 = 2 and 0.5 · 2 = 1.
  ExpectNear(light->radiance(), {2, 1, 0});
  light->intensity = -1;
  // A negative intensity counts as zero; without that the light would take brightness away from
  // the scene.
  ExpectNear(light->radiance(), {0, 0, 0});
}

}  // namespace
}  // namespace sf
