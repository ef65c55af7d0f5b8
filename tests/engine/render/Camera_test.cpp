// The camera's projections (ToScreen, ToWorld, RayThrough), its matrices and clip values, and
// which camera is the main one.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Checks a camera through a real runtime: each test places a camera on a scene object, projects
// points whose screen position follows from trigonometry, and compares. Screen points carry pixels
// in x and y and the distance along the camera's forward axis in z, which is what lets ToWorld
// invert ToScreen. The later tests create, hide, disable, tag and destroy cameras to pin down
// which one Camera::Main picks, both within one runtime and with two alive at once.
constexpr float kEps = 1e-3f;

void ExpectNear(const Vec3& actual, const Vec3& expected, float eps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
  EXPECT_NEAR(actual.z, expected.z, eps);
}

class CameraTest : public ::testing::Test {
 protected:
  // Creates a new scene object on each call, so the order of calls is the order of creation that
  // the Main tests rely on. Angles are in degrees.
  Camera& MakeCamera(const Vec3& position = Vec3(0), const Vec3& euler = Vec3(0), std::string name = "Camera") {
    SceneObject& o = runtime.scene().CreateObject(std::move(name));
    o.transform().SetPosition(position);
    o.transform().SetEulerDegrees(euler);
    return *o.Attach<Camera>();
  }
  float Width() { return static_cast<float>(runtime.screen().width()); }
  float Height() { return static_cast<float>(runtime.screen().height()); }

  // Must stay declared before runtime: members are built in order and the runtime's options are
  // made from this folder. Destruction runs in reverse, so the runtime is gone before its folder.
  test::TempFolder folder{"render"};
  Runtime runtime{test::TempRuntimeOptions(folder, 7)};
};

// A camera at the origin looking along +z with a 60 degree vertical field of view: a point d
// ahead and d·tan(30°) up sits on the top edge, and d·tan(30°)·aspect right on the right edge.
struct ProjectionCase {
  const char* name;
  Vec3 world;
  float expectedX;  // fraction of the screen width from the left
  float expectedY;  // fraction of the screen height from the bottom
};

TEST_F(CameraTest, WorldPointsLandOnTheScreenWhereTheFrustumPutsThem) {
  Camera& camera = MakeCamera();
  // Half the height of the view at depth 10, about 5.77. A point at half of it lies halfway from
  // the centre to the top edge, hence 0.5 + 0.5 / 2 = 0.75 of the screen height in the last case.
  const float up = 10 * std::tan(glm::radians(30.0f));
  const float right = up * camera.aspect();
  const ProjectionCase cases[] = {
      {"straight ahead", {0, 0, 10}, 0.5f, 0.5f}, {"top edge", {0, up, 10}, 0.5f, 1.0f},
      {"bottom edge", {0, -up, 10}, 0.5f, 0.0f},  {"right edge", {right, 0, 10}, 1.0f, 0.5f},
      {"left edge", {-right, 0, 10}, 0.0f, 0.5f}, {"upper right quarter", {right / 2, up / 2, 10}, 0.75f, 0.75f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Vec3 screen = camera.ToScreen(c.world);
    EXPECT_NEAR(screen.x, c.expectedX * Width(), 0.05f);
    EXPECT_NEAR(screen.y, c.expectedY * Height(), 0.05f);
    // The third component is the depth in world units, not a value squeezed into the clip range.
    EXPECT_NEAR(screen.z, 10, kEps);
  }
}

TEST_F(CameraTest, AspectFollowsTheScreen) {
  Camera& camera = MakeCamera();
  EXPECT_FLOAT_EQ(camera.aspect(), Width() / Height());
  EXPECT_EQ(camera.pixelSize(), Vec2(Width(), Height()));
}

TEST_F(CameraTest, DepthIsDistanceAlongForwardAndNegativeBehind) {
  // A yaw of 90 degrees turns forward from +z to +x, so only the x offset from the camera counts
  // as depth: 7 - 0 = 7 ahead, and -3 for the point behind.
  Camera& camera = MakeCamera({0, 5, -10}, {0, 90, 0});  // looking along +x
  EXPECT_NEAR(camera.ToScreen({7, 5, -10}).z, 7, kEps);
  EXPECT_NEAR(camera.ToScreen({-3, 5, -10}).z, -3, kEps);
  const Vec3 centre = camera.ToScreen({20, 5, -10});
  EXPECT_NEAR(centre.x, Width() / 2, 0.05f);
  EXPECT_NEAR(centre.y, Height() / 2, 0.05f);
}

TEST_F(CameraTest, ToWorldUndoesToScreen) {
  // Position, pitch, yaw and a field of view other than 60 are all in play, so a conversion that
  // drops one of them can't pass by symmetry.
  Camera& camera = MakeCamera({3, 12, -8}, {35, -20, 0});
  camera.fieldOfView = 45;
  const Vec3 points[] = {{0, 0, 0}, {4, -2, 30}, {-6, 1, 5}, {3, 12, 40}};
  for (const Vec3& p : points) {
    const Vec3 screen = camera.ToScreen(p);
    ASSERT_GT(screen.z, 0);
    // ToWorld needs the depth as well as the pixel, because a pixel alone names a whole ray of
    // points. The tolerance is wider than kEps since the error of two conversions adds up over
    // distances of up to about 40.
    ExpectNear(camera.ToWorld(Vec2(screen), screen.z), p, 2e-3f);
  }
}

TEST_F(CameraTest, RayThroughTheCentreIsTheForwardVectorFromTheNearPlane) {
  Camera& camera = MakeCamera({1, 8, -6}, {30, 15, 0});
  const Ray ray = camera.RayThrough({Width() / 2, Height() / 2});
  const Vec3 forward = camera.transform().forward();
  ExpectNear(ray.direction, forward, 1e-5f);
  // The ray starts on the near plane, not at the camera's position, so distances along it are
  // counted from there.
  ExpectNear(ray.origin, camera.transform().position() + forward * camera.nearClip, 1e-4f);
}

TEST_F(CameraTest, RayThroughAPixelProjectsBackOntoThatPixel) {
  Camera& camera = MakeCamera({0, 10, -5}, {40, 0, 0});
  const Vec2 pixels[] = {{0, 0}, {Width(), Height()}, {100, 1500}, {900, 300}};
  for (const Vec2& px : pixels) {
    const Ray ray = camera.RayThrough(px);
    EXPECT_NEAR(glm::length(ray.direction), 1, 1e-5f);
    // Two distances are needed: a ray with a wrong direction could still cross the right pixel at
    // one depth, but not at both.
    for (float d : {1.0f, 25.0f}) {
      const Vec3 back = camera.ToScreen(ray.GetPoint(d));
      EXPECT_NEAR(back.x, px.x, 0.05f);
      EXPECT_NEAR(back.y, px.y, 0.05f);
    }
  }
}

TEST_F(CameraTest, AShiftedViewMovesThePictureAndEveryConversionFollows) {
  Camera& camera = MakeCamera();
  camera.viewShift = Vec2(0.2f, 0.5f);
  const float up = 10 * std::tan(glm::radians(30.0f));
  // Straight ahead now sits a tenth of the width left and a quarter of the height down.
  const Vec3 ahead = camera.ToScreen({0, 0, 10});
  // The shift is in normalised units, where the screen spans 2 from edge to edge. So 0.2 is a
  // tenth of the width, giving 0.5 - 0.1 = 0.4, and 0.5 is a quarter of the height, giving 0.5 -
  // 0.25 = 0.25.
  EXPECT_NEAR(ahead.x, 0.4f * Width(), 0.05f);
  EXPECT_NEAR(ahead.y, 0.25f * Height(), 0.05f);
  EXPECT_NEAR(camera.ToScreen({0, up, 10}).y, 0.75f * Height(), 0.05f) << "the old top edge";
  // The renderer's matrix agrees with ToScreen.
  const Vec4 clip = camera.ViewProjectionMatrix() * Vec4(0, up, 10, 1);
  // The old top edge was at 1 in normalised units and moves down by 0.5. Mapped to the screen,
  // (0.5 + 1) / 2 = 0.75, the same fraction ToScreen gave above.
  EXPECT_NEAR(clip.y / clip.w, 0.5f, 1e-4f);
  // ToWorld and RayThrough undo ToScreen.
  camera.transform().SetPosition({2, 9, -4});
  camera.transform().SetEulerDegrees({36, 10, 0});
  for (const Vec3& p : {Vec3(0, 0, 10), Vec3(4, -2, 30), Vec3(-3, 0, 6)}) {
    const Vec3 screen = camera.ToScreen(p);
    ASSERT_GT(screen.z, 0);
    ExpectNear(camera.ToWorld(Vec2(screen), screen.z), p, 2e-3f);
    const Ray ray = camera.RayThrough(Vec2(screen));
    const Vec3 back = camera.ToScreen(ray.GetPoint(20));
    EXPECT_NEAR(back.x, screen.x, 0.05f);
    EXPECT_NEAR(back.y, screen.y, 0.05f);
  }
}

TEST_F(CameraTest, ProjectionMapsTheClipPlanesToTheDepthRange) {
  Camera& camera = MakeCamera({0, 0, -2}, {0, 0, 0});
  camera.nearClip = 0.5f;
  camera.farClip = 200;
  // The camera stands at z = -2 looking along +z, so the distance is added to -2 to get the world
  // point. Dividing by w turns the clip value into the normalised depth.
  auto ndcDepth = [&](float distance) {
    const Vec4 clip = camera.ViewProjectionMatrix() * Vec4(0, 0, -2 + distance, 1);
    return clip.z / clip.w;
  };
  // Depth runs from -1 at the near plane to 1 at the far plane, not from 0 to 1, and must grow
  // with distance in between.
  EXPECT_NEAR(ndcDepth(0.5f), -1, 1e-4f);
  EXPECT_NEAR(ndcDepth(200), 1, 1e-4f);
  EXPECT_LT(ndcDepth(10), ndcDepth(50));
}

TEST_F(CameraTest, ViewMatrixIgnoresTheTransformScale) {
  Camera& camera = MakeCamera({2, 3, 4}, {10, 20, 0});
  const Mat4 before = camera.ViewMatrix();
  // Scale on the object must not leak into the view, or everything seen through the camera would
  // shrink or grow with it.
  camera.transform().SetLocalScale({3, 3, 3});
  const Mat4 after = camera.ViewMatrix();
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(after[c][r], before[c][r], 1e-5f);
  }
  // The camera's own position has to land on the origin of view space, even with the scale still
  // set.
  ExpectNear(Vec3(camera.ViewMatrix() * Vec4(2, 3, 4, 1)), Vec3(0), 1e-5f);
}

TEST_F(CameraTest, BadClipValuesWarnOnceAndStillMakeAPicture) {
  test::LogRecorder log;
  Camera& camera = MakeCamera();
  camera.fieldOfView = 0;
  camera.nearClip = -1;
  camera.farClip = -5;
  // Repeats the same bad values so that a warning given on each use would be counted more than
  // once. A field of view of 0 or a far plane behind the near one would otherwise put infinities
  // or nonsense in the matrix.
  for (int i = 0; i < 3; ++i) {
    const Mat4 p = camera.ProjectionMatrix();
    for (int c = 0; c < 4; ++c) {
      for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(p[c][r]));
    }
    const Vec3 screen = camera.ToScreen({0, 0, 10});
    EXPECT_NEAR(screen.x, Width() / 2, 0.05f);
  }
  EXPECT_EQ(log.Count(LogLevel::Warning, "camera \"Camera\""), 1);
}

TEST_F(CameraTest, MainIsTheTaggedCameraEvenWhenAnotherCameFirst) {
  MakeCamera(Vec3(0), Vec3(0), "Minimap");
  Camera& tagged = MakeCamera(Vec3(0), Vec3(0), "Main");
  // The tag sits on the scene object, not on the camera component. The tagged camera is made
  // second of three, so neither "first" nor "last" would pick it.
  tagged.object().SetTag(Camera::kMainCameraTag);
  MakeCamera(Vec3(0), Vec3(0), "Later");
  EXPECT_EQ(Camera::Main(runtime), &tagged);
  EXPECT_EQ(Camera::Main(), &tagged);  // this runtime is the current one
}

TEST_F(CameraTest, MainFallsBackToTheFirstLiveCamera) {
  EXPECT_EQ(Camera::Main(runtime), nullptr);
  Camera& hiddenTagged = MakeCamera(Vec3(0), Vec3(0), "HiddenMain");
  hiddenTagged.object().SetTag(Camera::kMainCameraTag);
  hiddenTagged.object().SetShown(false);
  Camera& disabled = MakeCamera(Vec3(0), Vec3(0), "Disabled");
  disabled.SetEnabled(false);
  Camera& first = MakeCamera(Vec3(0), Vec3(0), "First");
  MakeCamera(Vec3(0), Vec3(0), "Second");
  EXPECT_EQ(Camera::Main(runtime), &first);
  // Only First and Second count: HiddenMain is on a hidden object and Disabled is switched off. A
  // tag doesn't help a camera that isn't live.
  EXPECT_EQ(Camera::AllLive(runtime).size(), 2u);
  hiddenTagged.object().SetShown(true);
  // Once shown again, the tagged camera beats First, so the choice is made anew and not kept from
  // the earlier call.
  EXPECT_EQ(Camera::Main(runtime), &hiddenTagged);
}

TEST_F(CameraTest, MainPassesOverADestroyedCamera) {
  Camera& tagged = MakeCamera(Vec3(0), Vec3(0), "Main");
  tagged.object().SetTag(Camera::kMainCameraTag);
  Camera& other = MakeCamera(Vec3(0), Vec3(0), "Other");
  // Destruction is asked for here and completed by RunFrame. Main has to skip the camera in both
  // states, so it is checked before and after the frame.
  runtime.scene().Destroy(&tagged.object());
  EXPECT_EQ(Camera::Main(runtime), &other);  // on its way out already
  runtime.RunFrame();
  EXPECT_EQ(Camera::Main(runtime), &other);
  runtime.scene().Destroy(&other.object());
  runtime.RunFrame();
  EXPECT_EQ(Camera::Main(runtime), nullptr);
}

TEST_F(CameraTest, MainIgnoresCamerasOfAnotherRuntime) {
  Camera& mine = MakeCamera();
  {
    test::TempFolder otherFolder{"render"};
    Runtime other{test::TempRuntimeOptions(otherFolder, 9)};
    SceneObject& o = other.scene().CreateObject("OtherMain");
    o.SetTag(Camera::kMainCameraTag);
    Camera* theirs = o.Attach<Camera>();
    EXPECT_EQ(Camera::Main(runtime), &mine);
    EXPECT_EQ(Camera::Main(other), theirs);
    EXPECT_EQ(Camera::Main(), theirs);  // the newest runtime is current
  }
  // Leaving the block destroyed the newer runtime, so the fixture's runtime is current again and
  // Main without an argument must find its camera.
  EXPECT_EQ(Camera::Main(), &mine);
}

}  // namespace
}  // namespace sf
