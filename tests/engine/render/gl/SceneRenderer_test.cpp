// The 3D pass on small scenes built in code: what is in front of the camera shows, lit from the
// side the light comes from; hidden things do not; one group draws renderers of many colours; the
// sky's gradient, the water's moving tint and particles reach the picture.
#include "engine/render/gl/SceneRenderer.h"

#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Renders whole frames off-screen and checks single pixels, draw statistics or entire images. The
// fixture sets up a runtime with a camera at z = -10, a white light, dim ambient light and a
// renderer; tests add objects with Add and get a picture from Render, which steps the game one
// frame before drawing. Each test starts with SF_REQUIRE_GL, which leaves the test when the
// renderer has no context. Picture and screen share this size, so camera screen positions can be
// turned into pixel positions.
constexpr int kWidth = 120;
constexpr int kHeight = 200;

class SceneRendererTest : public ::testing::Test {
 protected:
  SceneRendererTest() {
    RuntimeOptions o = test::TempRuntimeOptions(dir);
    runtime = std::make_unique<Runtime>(o);
    runtime->screen().SetSize(kWidth, kHeight);
    SceneObject& eye = runtime->scene().CreateObject("Camera");
    eye.transform().SetPosition(Vec3(0, 0, -10));
    camera = eye.Attach<Camera>();
    // Three different channels make the background recognisable: times 255 they give 51, 102 and
    // 153, the values the tests look for where nothing is drawn.
    camera->clearColor = Color{0.2f, 0.4f, 0.6f, 1};
    SceneObject& sun = runtime->scene().CreateObject("Sun");
    light = sun.Attach<Light>();  // shines along +z: from the camera onto what it sees
    light->color = Color{1, 1, 1, 1};
    RenderSettings::Of(*runtime).SetAmbientColor(Color{0.2f, 0.2f, 0.2f, 1});
    renderer = test::MakeOffscreen(*runtime, kWidth, kHeight);
  }

  MeshRenderer& Add(Primitive p, Vec3 at, Vec3 scale, std::shared_ptr<const Material> material) {
    SceneObject& o = runtime->scene().CreateObject(PrimitiveName(p));
    o.transform().SetPosition(at);
    o.transform().SetLocalScale(scale);
    auto* r = o.Attach<MeshRenderer>();
    r->SetPrimitive(p);
    r->SetMaterial(std::move(material));
    return *r;
  }
  // The game frame runs first, so changes made by a test are in the scene when it is drawn. Two
  // calls therefore show different moments of game time.
  gl::Image Render() {
    runtime->RunFrame();
    return renderer->Render();
  }
  // Describes the latest drawing, so call it after Render.
  const gl::SceneDrawStats& Stats() const { return renderer->frame()->scene().stats(); }

  test::TempFolder dir{"scene"};
  // Member order matters: `renderer` is declared last and so destroyed first, while the runtime it
  // was built on still exists. `camera` and `light` are plain pointers to components in the
  // runtime's scene and own nothing.
  std::unique_ptr<Runtime> runtime;
  Camera* camera = nullptr;
  Light* light = nullptr;
  std::unique_ptr<gl::OffscreenRenderer> renderer;
};

TEST_F(SceneRendererTest, ACubeAheadCoversTheMiddleAndTheClearColourFillsTheRest) {
  SF_REQUIRE_GL(renderer);
  Add(Primitive::Cube, Vec3(0), Vec3(2), test::ShaderMaterial("Lit", {1, 0, 0, 1}));
  const gl::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  const test::Rgba middle = test::At(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.r, 200) << "the lit red face";
  EXPECT_LT(middle.g, 30);
  const test::Rgba corner = test::At(image, 2, 2);
  EXPECT_NEAR(corner.r, 51, 1);
  EXPECT_NEAR(corner.g, 102, 1);
  EXPECT_NEAR(corner.b, 153, 1);
  EXPECT_EQ(corner.a, 255);
}

TEST_F(SceneRendererTest, FacesTurnedToTheLightAreBrighterThanTheAmbientAlone) {
  SF_REQUIRE_GL(renderer);
  // Drawn from inside out (wrong winding or culling), the camera would see the far face, which
  // the light does not reach: it would be as dark as in the dark.
  Add(Primitive::Sphere, Vec3(0), Vec3(3), test::ShaderMaterial("Lit", {0.8f, 0.8f, 0.8f, 1}));
  const int lit = test::At(Render(), kWidth / 2, kHeight / 2).g;
  light->intensity = 0;
  const int dark = test::At(Render(), kWidth / 2, kHeight / 2).g;
  // Ambient 0.2 on a 0.8 grey gives 0.8·0.2·255 ≈ 41. The full light adds 1.0, giving 0.8·1.2·255
  // ≈ 245, still under 255, so clipping cannot hide an error.
  EXPECT_NEAR(dark, 0.8f * 0.2f * 255, 3) << "ambient only";
  EXPECT_NEAR(lit, 0.8f * 1.2f * 255, 3) << "ambient + the full light";
}

TEST_F(SceneRendererTest, OneGroupDrawsEachRendererInItsOwnColourAndHiddenOnesNotAtAll) {
  SF_REQUIRE_GL(renderer);
  auto shared = test::ShaderMaterial("Lit", {1, 1, 1, 1});
  Add(Primitive::Capsule, Vec3(-2, 0, 0), Vec3(1), shared).SetColor({0, 1, 0, 1});
  Add(Primitive::Capsule, Vec3(2, 0, 0), Vec3(1), shared).SetColor({0, 0, 1, 1});
  MeshRenderer& switchedOff = Add(Primitive::Capsule, Vec3(0, 3, 0), Vec3(1), shared);
  switchedOff.SetVisible(false);
  MeshRenderer& hiddenObject = Add(Primitive::Capsule, Vec3(0, -3, 0), Vec3(1), shared);
  hiddenObject.object().SetShown(false);

  const gl::Image image = Render();
  const Vec3 left = camera->ToScreen(Vec3(-2, 0, 0));
  const Vec3 right = camera->ToScreen(Vec3(2, 0, 0));
  const Vec3 above = camera->ToScreen(Vec3(0, 3, 0));
  const Vec3 below = camera->ToScreen(Vec3(0, -3, 0));
  // ToScreen measures y from the bottom and At from the top, hence the flip: in a picture 200
  // high, screen y 150 is row 49.
  auto pixel = [&](Vec3 s) { return test::At(image, static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)); };
  EXPECT_GT(pixel(left).g, 150);
  EXPECT_LT(pixel(left).b, 40);
  EXPECT_GT(pixel(right).b, 150);
  EXPECT_LT(pixel(right).g, 40);
  EXPECT_NEAR(pixel(above).b, 153, 1) << "a switched-off renderer leaves the background";
  EXPECT_NEAR(pixel(below).b, 153, 1) << "so does one on a hidden object";
  // Four capsules were added, but the two hidden ones must not reach the instance count either.
  EXPECT_EQ(Stats().instances, 2u);
  EXPECT_EQ(Stats().drawCalls, 1) << "both capsules in one instanced call";
}

TEST_F(SceneRendererTest, TheSkyMaterialPaintsItsColourAboveTheHorizonColourAndTheGroundBelow) {
  SF_REQUIRE_GL(renderer);
  auto sky = std::make_shared<Material>();
  sky->shader = "Sky";
  sky->color = {0, 0, 1, 1};
  sky->colors["horizonColor"] = {1, 1, 1, 1};
  sky->colors["groundColor"] = {0, 1, 0, 1};
  RenderSettings::Of(*runtime).SetSkyMaterial(sky);
  const gl::Image image = Render();
  const test::Rgba top = test::At(image, kWidth / 2, 0);
  const test::Rgba middle = test::At(image, kWidth / 2, kHeight / 2);
  const test::Rgba bottom = test::At(image, kWidth / 2, kHeight - 1);
  EXPECT_GT(top.b, 200);
  EXPECT_LT(top.r, 60) << "high up: the sky colour";
  // Red tells the horizon apart: white has it, while the blue sky and green ground have none.
  EXPECT_GT(middle.r, 230);
  EXPECT_GT(middle.g, 230) << "at eye level: the horizon";
  EXPECT_GT(bottom.g, 200);
  EXPECT_LT(bottom.r, 30) << "below: the ground";
}

TEST_F(SceneRendererTest, WaterMovesBetweenItsShallowAndDeepColours) {
  SF_REQUIRE_GL(renderer);
  auto water = std::make_shared<Material>();
  water->shader = "Water";
  water->color = {0.2f, 0.6f, 0.9f, 1};
  water->colors["deepColor"] = {0.1f, 0.3f, 0.45f, 1};
  MeshRenderer& sea = Add(Primitive::Plane, Vec3(0, -1, 0), Vec3(4), water);
  sea.transform().SetEulerDegrees(Vec3(-90, 0, 0));  // stood up to face the camera
  const gl::Image first = Render();
  // Render steps one more frame itself, so the two pictures are 41 frames apart.
  runtime->RunFrames(40);
  const gl::Image later = Render();
  const test::Rgba a = test::At(first, kWidth / 2, kHeight / 2);
  EXPECT_GT(a.b, a.r) << "a blue tint";
  EXPECT_NE(first.rgba, later.rgba) << "the tint moves with game time";
}

TEST_F(SceneRendererTest, ParticlesShowAsSpritesInTheirColour) {
  SF_REQUIRE_GL(renderer);
  SceneObject& o = runtime->scene().CreateObject("Burst");
  // The object stays hidden while the effect is filled in, so its settings are complete before it
  // first shows.
  o.SetShown(false);
  auto* effect = o.Attach<ParticleEffect>();
  effect->burstCount = 30;
  effect->rate = 0;
  effect->duration = 5;
  // With no speed the sprites stay at the origin, which the camera sees in the middle of the
  // picture, and the five-second lifetime keeps them alive for the one frame drawn.
  effect->startSpeed = {0, 0};
  effect->startLifetime = {5, 5};
  effect->startSize = {2, 2};
  effect->startColor = {Color{1, 1, 0, 1}, Color{1, 1, 0, 1}};
  effect->material = test::ShaderMaterial("Particle", {1, 1, 1, 1});
  o.SetShown(true);
  const gl::Image image = Render();
  EXPECT_GT(Stats().particles, 0u);
  const test::Rgba middle = test::At(image, kWidth / 2, kHeight / 2);
  EXPECT_GT(middle.r, 200);
  EXPECT_GT(middle.g, 200);
  EXPECT_LT(middle.b, 80) << "yellow sparks over the blue clear colour";
}

TEST_F(SceneRendererTest, ALowerRenderingResolutionStillFillsTheWholePicture) {
  SF_REQUIRE_GL(renderer);
  Add(Primitive::Cube, Vec3(0), Vec3(2), test::ShaderMaterial("Lit", {1, 0, 0, 1}));
  // The scene is now rendered at 60×100 while the picture stays 120×200. Without scaling up, the
  // cube would miss the middle and the far corner would stay unfilled.
  runtime->screen().SetResolution(kWidth / 2, kHeight / 2);
  const gl::Image image = Render();
  ASSERT_EQ(image.width, kWidth);
  EXPECT_GT(test::At(image, kWidth / 2, kHeight / 2).r, 200) << "the cube is still in the middle";
  EXPECT_NEAR(test::At(image, kWidth - 2, kHeight - 2).b, 153, 2) << "and the clear colour reaches the far corner";
}

TEST_F(SceneRendererTest, AOneOffPictureMatchesWhatAKeptRendererDraws) {
  SF_REQUIRE_GL(renderer);
  Add(Primitive::Cylinder, Vec3(0), Vec3(1.5f), test::ShaderMaterial("Lit", {1, 0.5f, 0, 1}));
  const gl::Image kept = Render();
  // No game frame is run in between, so both pictures show the same moment and can be compared
  // byte for byte.
  const gl::Image once = gl::RenderOnce(*runtime, kWidth, kHeight);
  ASSERT_EQ(once.width, kWidth);
  EXPECT_TRUE(once.rgba == kept.rgba);
}

TEST_F(SceneRendererTest, WithoutACameraTheFrameIsClearedAndNothingBreaks) {
  SF_REQUIRE_GL(renderer);
  Add(Primitive::Cube, Vec3(0), Vec3(2), test::ShaderMaterial("Lit", {1, 0, 0, 1}));
  // `camera` must not be used after this, since its object is destroyed. Two game frames pass
  // before the drawing: the one below and the one inside Render.
  runtime->scene().Destroy(&camera->object());
  runtime->RunFrame();
  const gl::Image image = Render();
  EXPECT_FALSE(Stats().hadCamera);
  // The default step of 4 samples 30×50 pixels. The red cube from above would add a second colour
  // if it were still drawn.
  EXPECT_EQ(test::DistinctColours(image), 1) << "one clear colour, no stray drawing";
}

}  // namespace
}  // namespace sf
