// Poses drawn from animator states: the pose functions at chosen times, the renderer moving what
// hangs below a posed object (and nothing else, and never the transforms), and a dead enemy seen
// lying on the picture.
#include "engine/render/gl/AnimatorPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/gl/InstanceBatches.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/render/gl/RenderGlSupport.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Poses are checked at three levels: the matrix from PoseMatrix applied to single points, the
// instance matrices collected from a scene, and the pixels of a rendered picture. State builds
// bare animator states for the first level, with a "Shoot" event at each time in shots. The scene
// tests share a fixture and follow one order: play a state, run frames so that the animator's time
// advances, then collect again and read where the bodies are drawn. The picture test does the same
// with a renderer and compares the covered area before and after the fall.
AnimatorState State(AnimatorPose pose, float length, bool loop, std::vector<float> shots = {}) {
  AnimatorState s;
  s.name = "S";
  s.pose = pose;
  s.length = length;
  s.loop = loop;
  for (float t : shots) s.events.push_back({t, "Shoot", {}});
  return s;
}

// The fourth component is 1 so that the matrix's translation applies as well as its rotation.
Vec3 Moved(const Mat4& m, Vec3 p) { return Vec3(m * Vec4(p, 1)); }

// Two points suffice to tell the parts of a pose apart: the feet lie at the origin, so rotation
// leaves them alone and only the shift shows, while the head shows both.
const Vec3 kFeet{0, 0, 0};
const Vec3 kHead{0, 1.2f, 0};

// Falling takes 0.35 whatever the state's length, and it speeds up: at 0.175, half the time, only
// a quarter of the way is done. That is 22.5 of 90 degrees and 0.03 of the 0.12 lift, so the head
// is at y = 1.2 * cos 22.5 + 0.03 = 1.1387 and z = -1.2 * sin 22.5 = -0.4592.
TEST(AnimatorPose, PosesAtChosenTimesMoveTheFeetAndHeadWhereTheyShould) {
  // Recoil fades over 0.15 after a shot, as the square of what remains: 0.075 after it, 0.08 * 0.5
  // * 0.5 = 0.02 is left. In a looping state the last pass still counts: with length 0.6 and a
  // shot at 0.55, time 0.05 is 0.1 after that shot. A state that plays once has no last pass, so
  // there 0.05 is simply before the shot.
  const struct {
    // Printed on failure, as all rows run inside one test.
    const char* what;
    AnimatorState state;
    float time;
    Vec3 point, expected;
  } cases[] = {
      {"unposed", State(AnimatorPose::None, 1, true), 0.4f, kHead, kHead},
      {"fall: standing at its start", State(AnimatorPose::Fall, 1, false), 0, kHead, kHead},
      {"fall: tipping back midway", State(AnimatorPose::Fall, 1, false), 0.175f, kHead, {0, 1.1387f, -0.4592f}},
      {"fall: lying when done", State(AnimatorPose::Fall, 1, false), 0.35f, kHead, {0, 0.12f, -1.2f}},
      {"fall: still lying later", State(AnimatorPose::Fall, 1, false), 1.0f, kHead, {0, 0.12f, -1.2f}},
      {"fall: the feet stay put, lifted a little", State(AnimatorPose::Fall, 1, false), 1.0f, kFeet, {0, 0.12f, 0}},
      {"hop: on the ground as a pass starts", State(AnimatorPose::Hop, 1, true), 0, kFeet, kFeet},
      {"hop: top of the first hop", State(AnimatorPose::Hop, 1, true), 0.25f, kFeet, {0, 0.25f, 0}},
      {"hop: landed between hops", State(AnimatorPose::Hop, 1, true), 0.5f, kFeet, kFeet},
      {"hop: top of the second hop", State(AnimatorPose::Hop, 1, true), 0.75f, kFeet, {0, 0.25f, 0}},
      {"hop: the next pass repeats", State(AnimatorPose::Hop, 1, true), 1.25f, kFeet, {0, 0.25f, 0}},
      {"bob: a step's lift", State(AnimatorPose::Bob, 0.8f, true), 0.2f, kFeet, {0, 0.05f, 0}},
      {"bob: leaning forward", State(AnimatorPose::Bob, 0.8f, true), 0.2f, kHead, {0, 1.2383f, 0.1675f}},
      {"bob: feet down between steps", State(AnimatorPose::Bob, 0.8f, true), 0.4f, kFeet, kFeet},
      {"recoil: still before the shot", State(AnimatorPose::Recoil, 0.6f, true, {0.3f}), 0.2f, kHead, kHead},
      {"recoil: full kick on the shot", State(AnimatorPose::Recoil, 0.6f, true, {0.3f}), 0.3f, kFeet, {0, 0, -0.08f}},
      {"recoil: the head tips back",
       State(AnimatorPose::Recoil, 0.6f, true, {0.3f}),
       0.3f,
       kHead,
       {0, 1.194f, -0.1998f}},
      {"recoil: settling", State(AnimatorPose::Recoil, 0.6f, true, {0.3f}), 0.375f, kFeet, {0, 0, -0.02f}},
      {"recoil: settled", State(AnimatorPose::Recoil, 0.6f, true, {0.3f}), 0.5f, kHead, kHead},
      {"recoil: a shot late in the last pass",
       State(AnimatorPose::Recoil, 0.6f, true, {0.55f}),
       0.05f,
       kFeet,
       {0, 0, -0.08f * (1 - 0.1f / 0.15f) * (1 - 0.1f / 0.15f)}},
      {"recoil: no wrap for a state that plays once", State(AnimatorPose::Recoil, 0.6f, false, {0.55f}), 0.05f, kFeet,
       kFeet},
  };
  for (const auto& c : cases) {
    const Vec3 got = Moved(gl::PoseMatrix(c.state, c.time), c.point);
    // The expected positions are rounded to four decimals, so the tolerance has to be wider than
    // that rounding.
    EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
    EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
    EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.what;
  }
}

// Idle names no pose and must draw unposed; "fall" in the text has to arrive as the pose that the
// table above checks directly.
constexpr const char* kSoldier = R"({
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "CharDie", "length": 1.0, "pose": "fall"}
  ]
})";

/// A soldier built as the squad prefabs build one: a root with the animator, a body below it.
class PosedSceneTest : public ::testing::Test {
 protected:
  PosedSceneTest() {
    RuntimeOptions o = test::TempRuntimeOptions(dir);
    runtime = std::make_unique<Runtime>(o);
  }
  // The animator sits on the root and the renderer on a child 0.55 above it, so a pose reaches the
  // drawing only by way of the parent. The scene keeps the objects; callers just get a reference
  // to the animator.
  Animator& Soldier(Vec3 at, float yaw, std::shared_ptr<const AnimatorController> controller) {
    SceneObject& root = runtime->scene().CreateObject("Soldier");
    root.transform().SetPosition(at);
    root.transform().SetEulerDegrees({0, yaw, 0});
    auto* animator = root.Attach<Animator>();
    animator->SetController(std::move(controller));
    SceneObject& body = runtime->scene().CreateObject("Body", &root.transform());
    body.transform().SetLocalPosition({0, 0.55f, 0});
    body.Attach<MeshRenderer>()->SetPrimitive(Primitive::Capsule);
    return *animator;
  }
  /// Where each drawn instance's origin lands, in draw order.
  std::vector<Vec3> DrawnOrigins() {
    // Collected anew on each call, so the result reflects the scene as it is now, without a frame
    // having to run in between.
    batches.Collect(runtime->scene());
    std::vector<Vec3> out;
    for (const gl::InstanceBatch& b : batches.batches()) {
      // Column 3 of the model matrix is its translation, which is where the mesh's origin ends up.
      for (const gl::InstanceData& i : b.instances) out.push_back(Vec3(i.model[3]));
    }
    return out;
  }

  // Declared before the runtime, so it is destroyed after it and the runtime's files have a folder
  // for as long as it lives.
  test::TempFolder dir{"poses"};
  std::unique_ptr<Runtime> runtime;
  gl::InstanceBatches batches;
};

TEST_F(PosedSceneTest, AFallenSoldierIsDrawnLyingBehindItselfWhileItsTransformsStay) {
  auto controller = ParseAnimatorControllerText(kSoldier, "Soldier");
  ASSERT_NE(controller, nullptr);
  // Turned to face -Z, as enemies face the squad: its back, where it falls, is towards +Z.
  Animator& dead = Soldier({5, 0, 2}, 180, controller);
  // The control: it shares the controller but never plays the fall, which shows that playing a
  // state on one animator does not pose another.
  Soldier({-5, 0, 2}, 0, controller);
  runtime->RunFrame();
  std::vector<Vec3> standing = DrawnOrigins();
  ASSERT_EQ(standing.size(), 2u);
  EXPECT_TRUE(batches.poses().empty()) << "an idle state has no pose";
  EXPECT_NEAR(standing[0].y, 0.55f, 1e-4f);

  ASSERT_TRUE(dead.Play("CharDie"));
  // Enough frames to get past the 0.35 the fall takes, so the body is at rest when measured.
  runtime->RunFrames(30);
  std::vector<Vec3> fallen = DrawnOrigins();
  ASSERT_EQ(fallen.size(), 2u);
  EXPECT_EQ(batches.poses().size(), 1u);
  EXPECT_NEAR(fallen[0].x, 5, 1e-3f);
  EXPECT_NEAR(fallen[0].y, 0.12f, 1e-3f);
  // In the soldier's own space the body goes from (0, 0.55, 0) to (0, 0.12, -0.55). The turn of
  // 180 degrees makes that +0.55 in the world, so z = 2 + 0.55 and x stays 5.
  EXPECT_NEAR(fallen[0].z, 2.55f, 1e-3f);
  EXPECT_NEAR(glm::distance(fallen[1], standing[1]), 0, 1e-5f) << "the other soldier stands as it was";

  Transform& body = *dead.transform().ChildAt(0);
  EXPECT_NEAR(body.position().y, 0.55f, 1e-5f) << "only the drawing moves";
  EXPECT_NEAR(dead.transform().position().z, 2, 1e-5f);

  // No frame runs after this, so the collection itself has to check whether the animator is
  // enabled.
  dead.SetEnabled(false);
  EXPECT_NEAR(DrawnOrigins()[0].y, 0.55f, 1e-4f) << "a switched-off animator poses nothing";
}

TEST_F(PosedSceneTest, PosesOfNestedAnimatorsAddUpNearestFirst) {
  auto controller = ParseAnimatorControllerText(kSoldier, "Soldier");
  ASSERT_NE(controller, nullptr);
  Animator& outer = Soldier({0, 0, 0}, 0, controller);
  Animator& inner = Soldier({0, 0, 0}, 0, controller);
  inner.transform().SetParent(&outer.transform(), false);
  // Set after the parenting, so the inner root stands 2 above the outer one however the parenting
  // treated its position.
  inner.transform().SetLocalPosition({0, 2, 0});
  outer.Play("CharDie");
  inner.Play("CharDie");
  runtime->RunFrames(30);
  const std::vector<Vec3> drawn = DrawnOrigins();
  ASSERT_EQ(drawn.size(), 2u);
  // The inner body lies back from the inner feet (0, 2.12, -0.55 in the outer's space); the
  // outer's fall then lays the whole upright column down, so that body ends pointing at the road.
  EXPECT_NEAR(drawn[1].x, 0, 1e-3f);
  // The outer fall turns height into -Z and depth into height: from y = 2.12, z = -0.55 come y =
  // -0.55 + 0.12 = -0.43 and z = -2.12.
  EXPECT_NEAR(drawn[1].y, 0.12f - 0.55f, 1e-3f);
  EXPECT_NEAR(drawn[1].z, -2.12f, 1e-3f);
}

// The sea of a level: a renderer with no parent, made before the squad, so drawn first each frame
// and right after the last frame's last renderer, a posed soldier's body. Nothing of that frame's
// poses may reach it, however many frames are drawn.
TEST_F(PosedSceneTest, ARendererWithoutParentIsNeverPosedFrameAfterFrame) {
  auto controller = ParseAnimatorControllerText(kSoldier, "Soldier");
  ASSERT_NE(controller, nullptr);
  // Has to be created before the soldier, because the check below expects it at index 0 of the
  // drawn instances.
  SceneObject& sea = runtime->scene().CreateObject("Sea");
  sea.transform().SetPosition({0, -0.6f, 250});
  sea.Attach<MeshRenderer>()->SetPrimitive(Primitive::Plane);
  Animator& falling = Soldier({1, 0, 0}, 0, controller);
  ASSERT_TRUE(falling.Play("CharDie"));
  for (int frame = 0; frame < 30; ++frame) {
    runtime->RunFrame();
    const std::vector<Vec3> drawn = DrawnOrigins();
    ASSERT_EQ(drawn.size(), 2u);
    // Makes sure a pose is in play on this frame; without one, the sea staying put would prove
    // nothing.
    ASSERT_EQ(batches.poses().size(), 1u);
    EXPECT_NEAR(glm::distance(drawn[0], Vec3(0, -0.6f, 250)), 0, 1e-3f) << "the sea moved on frame " << frame;
  }
}

/// The box of the pixels that are not the clear colour: left, top, right, bottom (y from the top).
struct PixelBox {
  // Start values turned inside out: the first covered pixel replaces all four. If none is found,
  // right stays -1, which the picture test uses to notice an empty image.
  int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
  // Both edges are inside the box, hence the 1: columns 10 to 19 are 10 pixels wide. Only
  // meaningful once a pixel has been found.
  int width() const { return right - left + 1; }
};
PixelBox Covered(const gl::Image& image, test::Rgba clear) {
  PixelBox box;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const test::Rgba c = test::At(image, x, y);
      // Summed over the three colour channels, so slight rounding in the background is not taken
      // for an object. A difference of 8 in each channel makes 24 and counts as covered.
      if (std::abs(c.r - clear.r) + std::abs(c.g - clear.g) + std::abs(c.b - clear.b) < 24) continue;
      box.left = std::min(box.left, x);
      box.right = std::max(box.right, x);
      box.top = std::min(box.top, y);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

TEST(AnimatorPosePicture, AnEnemyAfterDyingLiesLowerAndWiderThanWhenStanding) {
  test::TempFolder dir("pose-picture");
  RuntimeOptions o = test::TempRuntimeOptions(dir);
  Runtime runtime(o);
  constexpr int kWidth = 120, kHeight = 160;
  runtime.screen().SetSize(kWidth, kHeight);
  // From the enemy's side at its middle height, so lying down reads as low and long.
  SceneObject& eye = runtime.scene().CreateObject("Camera");
  eye.transform().SetPosition({5, 0.7f, 0});
  // Looks along -X, across the Z axis the enemy falls along. From the front, the fall would point
  // away from the camera and hardly widen the picture.
  eye.transform().SetEulerDegrees({0, -90, 0});
  Camera* camera = eye.Attach<Camera>();
  camera->clearColor = Color{0.2f, 0.4f, 0.6f, 1};
  runtime.scene().CreateObject("Sun").Attach<Light>()->color = Color{1, 1, 1, 1};

  auto controller =
      LoadAnimatorController(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets/Animations/Enemy.controller");
  ASSERT_NE(controller, nullptr);
  SceneObject& enemy = runtime.scene().CreateObject("Enemy");
  auto* animator = enemy.Attach<Animator>();
  animator->SetController(controller);
  // Parts hang below the enemy, whose animator poses them together. Each gets a material of its
  // own because the colour belongs to the material.
  auto part = [&](const char* name, Vec3 at, Vec3 scale, Primitive p, Color color) {
    SceneObject& piece = runtime.scene().CreateObject(name, &enemy.transform());
    piece.transform().SetLocalPosition(at);
    piece.transform().SetLocalScale(scale);
    auto* r = piece.Attach<MeshRenderer>();
    r->SetPrimitive(p);
    auto m = std::make_shared<Material>();
    m->color = color;
    r->SetMaterial(m);
  };
  part("Body", {0, 0.55f, 0}, {0.4f, 0.5f, 0.4f}, Primitive::Capsule, {0.9f, 0.1f, 0.1f, 1});
  part("Head", {0, 1.22f, 0}, {0.32f, 0.13f, 0.32f}, Primitive::Cylinder, {0.95f, 0.8f, 0.6f, 1});

  auto renderer = test::MakeOffscreen(runtime, kWidth, kHeight);
  SF_REQUIRE_GL(renderer);
  runtime.RunFrame();
  // The camera's clear colour in bytes: 0.2, 0.4 and 0.6 times 255. Change both together, or the
  // whole background counts as covered.
  const test::Rgba clear{51, 102, 153, 255};
  const PixelBox standing = Covered(renderer->Render(), clear);
  ASSERT_GE(standing.right, 0) << "the standing enemy shows";

  ASSERT_TRUE(animator->Play("CharDie"));
  runtime.RunFrames(60);
  const PixelBox lying = Covered(renderer->Render(), clear);
  ASSERT_GE(lying.right, 0) << "the fallen enemy still shows";
  // Rows count from the top, so a larger top is lower on the picture; the margin is 160 / 8 = 20
  // pixels.
  EXPECT_GT(lying.top, standing.top + kHeight / 8)
      << "its top is much lower: " << lying.top << " against " << standing.top << " standing";
  EXPECT_GT(lying.width(), standing.width() * 2)
      << "it spreads along the road: " << lying.width() << " pixels against " << standing.width();
}

}  // namespace
}  // namespace sf
