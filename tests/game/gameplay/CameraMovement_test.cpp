// The camera rig: the field of view fitted to the screen, the follow, the running and finish views.
#include "game/gameplay/CameraMovement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "tests/game/flow/SessionFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using CameraRig = SessionFixture;

TEST_F(CameraRig, TheVerticalFieldOfViewShowsTheSameHorizontalAngleOnEveryScreen) {
  EXPECT_NEAR(GameManager::CalcVertivalFOV(40, 9.0f / 16.0f), 65.8, 0.05);
  EXPECT_NEAR(GameManager::CalcVertivalFOV(40, 1), 40, 1e-4);
  EXPECT_NEAR(GameManager::CalcVertivalFOV(40, 16.0f / 9.0f), 23.14, 0.01);
  // Recording starts only now, so the two problems counted below come from the zero and NaN
  // aspects. Each call hands the 40 degrees back unchanged.
  LogRecorder log;
  EXPECT_FLOAT_EQ(GameManager::CalcVertivalFOV(40, 0), 40);
  EXPECT_FLOAT_EQ(GameManager::CalcVertivalFOV(40, NAN), 40);
  EXPECT_EQ(log.CountProblems("aspect"), 2);
}

TEST_F(CameraRig, TheCameraIsFittedToTheScreenBeforeTheFirstFrame) {
  for (auto [width, height, fov] : {std::tuple{"1080", "1920", 65.8}, std::tuple{"800", "800", 40.0}}) {
    SCOPED_TRACE(width);
    // The screen size is a start option, so each pass needs a runtime of its own.
    Stop();
    Start({{"screen.width", width}, {"screen.height", height}});
    GameManager& gm = Play();
    runtime().RunFrame();
    EXPECT_NEAR(gm.cam->fieldOfView, fov, 0.05);
  }
}

/// A camera rig and a leader the session manager hands it.
struct Rig {
  // The scene owns both objects. A test that destroys the leader must stop using this struct's
  // pointer to it.
  CameraMovement* camera = nullptr;
  sf::Transform* leader = nullptr;
};

// Runs no frame, so a test can still add components or change the offset before the rig first
// updates. The camera gets no direct link to the leader, which is handed to the session manager
// alone.
Rig MakeRig(sf::Runtime& r, const sf::Vec3& cameraAt, const sf::Vec3& leaderAt) {
  sf::SceneObject& game = r.scene().CreateObject("Game");
  GameManager* gm = game.Attach<GameManager>();
  sf::SceneObject& cam = r.scene().CreateObject("Main Camera");
  cam.transform().SetPosition(cameraAt);
  Rig rig;
  rig.camera = cam.Attach<CameraMovement>();
  // Six units up and eight behind: the follow subtracts z, so a leader at z 40 puts the camera at
  // z 32.
  rig.camera->offset = sf::Vec3(0, 6, 8);
  sf::SceneObject& leader = r.scene().CreateObject("Leader");
  leader.transform().SetPosition(leaderAt);
  rig.leader = &leader.transform();
  gm->SetPlayer(rig.leader);
  return rig;
}

TEST_F(CameraRig, TheFollowImposesHeightAndDistanceAndEasesSidewaysAfterTheLeader) {
  Rig rig = MakeRig(Start(), sf::Vec3(100, 3, -50), sf::Vec3(101, 0, 40));
  runtime().RunFrame();
  const sf::Vec3 after = rig.camera->transform().position();
  // The sideways gap is 1 and the first frame closes about 0.075 of it, while height and distance
  // are already at their final values.
  EXPECT_NEAR(after.x, 100.075, 0.002);
  EXPECT_NEAR(after.y, 6, 0.01);
  EXPECT_NEAR(after.z, 32, 0.01);

  rig.leader->SetPosition(sf::Vec3(101, 0, 55));
  runtime().RunFrame();
  const sf::Vec3 next = rig.camera->transform().position();
  EXPECT_NEAR(next.z, 47, 0.01) << "the distance behind the leader is kept at offset.z";
  EXPECT_NEAR(next.y, 6, 0.01);
  EXPECT_GT(next.x, after.x);
  EXPECT_LT(next.x, 101);

  // Five seconds at 60 frames per second, ample for the sideways easing to close the rest of the
  // gap.
  runtime().RunFrames(300);
  EXPECT_NEAR(rig.camera->transform().position().x, 101, 0.01);
}

TEST_F(CameraRig, WithNoLeaderTheCameraStaysWhereItIs) {
  Rig rig = MakeRig(Start(), sf::Vec3(2, 3, -5), sf::Vec3(0, 0, 40));
  runtime().RunFrame();
  runtime().scene().Destroy(&rig.leader->object());  // goes at the end of this frame
  runtime().RunFrame();
  // Sampled after the frame in which the leader goes, since the follow may still have moved the
  // camera during it.
  const sf::Vec3 at = rig.camera->transform().position();
  rig.leader = nullptr;
  runtime().RunFrames(10);
  EXPECT_EQ(rig.camera->transform().position(), at);
  EXPECT_EQ(GameManager::Instance()->Player(), nullptr);
}

TEST_F(CameraRig, TheFinishViewLowersAndLiftsTheCameraOverFourTenthsOfASecond) {
  Rig rig = MakeRig(Start(), sf::Vec3(0, 6, -8), sf::Vec3(0, 0, 0));
  rig.camera->ResetCamera();
  runtime().RunFrame();
  rig.camera->FinishCamera();
  // A tenth of a second into the move, so the height must lie strictly between the running view's
  // 6 and the finish view's 5.
  runtime().RunFrames(6);
  EXPECT_GT(rig.camera->offset.y, 5);
  EXPECT_LT(rig.camera->offset.y, 6);
  runtime().RunFrames(30);
  EXPECT_FLOAT_EQ(rig.camera->offset.y, 5);
  EXPECT_NEAR(rig.camera->transform().position().y, 5, 1e-3);
  EXPECT_NEAR(rig.camera->transform().eulerDegrees().x, 30, 0.01);
  EXPECT_NEAR(rig.camera->transform().position().z, -8, 0.01) << "the follow kept running";
}

TEST_F(CameraRig, AResetRightAfterTheFinishViewStaysInTheRunningView) {
  Rig rig = MakeRig(Start(), sf::Vec3(0, 6, -8), sf::Vec3(0, 0, 0));
  rig.camera->FinishCamera();
  runtime().RunFrames(3);
  // Must stop the finish view's tweens as well as restore the values. A surviving tween would pull
  // the height back to 5 during the 60 frames below. The checks right after it run no frame, so
  // the reset has to be immediate.
  rig.camera->ResetCamera();
  EXPECT_FLOAT_EQ(rig.camera->offset.y, 6);
  EXPECT_NEAR(rig.camera->transform().eulerDegrees().x, 36, 0.01);
  runtime().RunFrames(60);
  EXPECT_FLOAT_EQ(rig.camera->offset.y, 6);
  EXPECT_NEAR(rig.camera->transform().position().y, 6, 1e-3);
  EXPECT_NEAR(rig.camera->transform().eulerDegrees().x, 36, 0.01);
  EXPECT_EQ(runtime().tweens().Count(), 0u);
}

TEST_F(CameraRig, TheFramingsSlideTheViewUpOnWideScreensOnly) {
  for (auto [framing, wide] : {std::pair{&CameraMovement::PlayFraming, CameraMovement::kWideFraming},
                               {&CameraMovement::MenuFraming, CameraMovement::kWideMenuFraming}}) {
    EXPECT_FLOAT_EQ(framing(9.0f / 21.0f), 0);
    EXPECT_FLOAT_EQ(framing(9.0f / 16.0f), 0);
    // The shift grows linearly between aspects 0.5625 and 0.75, so the midpoint 0.65625 gives half
    // of it. Outside that range it is clamped, and NaN counts as narrow.
    EXPECT_NEAR(framing((9.0f / 16.0f + 0.75f) / 2), wide / 2, 1e-5);
    EXPECT_FLOAT_EQ(framing(0.75f), wide);
    EXPECT_FLOAT_EQ(framing(1.2f), wide);
    EXPECT_FLOAT_EQ(framing(NAN), 0);
  }
  EXPECT_LT(CameraMovement::kWideMenuFraming, CameraMovement::kWideFraming) << "the menu keeps room for PLAY";
}

TEST_F(CameraRig, OnATabletTheFramingEasesInWhenPlayStartsAndAResetReturnsToTheMenusFraming) {
  for (auto [width, height, framing, menu] :
       {std::tuple{"768", "1024", CameraMovement::kWideFraming, CameraMovement::kWideMenuFraming},
        std::tuple{"1080", "1920", 0.0f, 0.0f}}) {
    SCOPED_TRACE(width);
    Stop();
    Rig rig = MakeRig(Start({{"screen.width", width}, {"screen.height", height}}), sf::Vec3(0, 6, -8), sf::Vec3(0));
    // Attached before the first frame, so the rig finds a camera to shift when it starts running.
    sf::Camera* camera = rig.camera->object().Attach<sf::Camera>();
    runtime().RunFrames(10);
    EXPECT_FLOAT_EQ(camera->viewShift.y, menu) << "the menu's framing until play starts";
    GameManager::Instance()->SetIsGameplay(true);
    runtime().RunFrames(18);  // 0.3 s of the 0.6 s slide
    // Halfway through, the eased shift must be clearly under way but unfinished. On the phone
    // screen both framings are 0, so these strict bounds could not hold.
    if (framing > 0) {
      EXPECT_GT(camera->viewShift.y, menu + 0.2f * (framing - menu));
      EXPECT_LT(camera->viewShift.y, menu + 0.8f * (framing - menu));
    }
    // With the 18 frames before, this makes 48, past the 36 that the slide lasts.
    runtime().RunFrames(30);
    EXPECT_FLOAT_EQ(camera->viewShift.y, framing);
    EXPECT_FLOAT_EQ(camera->viewShift.x, 0);
    // Gameplay is still on, so the reset jumps to the menu's framing and the slide then starts
    // over, ending within the 40 frames below.
    rig.camera->ResetCamera();
    EXPECT_FLOAT_EQ(camera->viewShift.y, menu) << "the rebuilt level's menu";
    runtime().RunFrames(40);
    EXPECT_FLOAT_EQ(camera->viewShift.y, framing) << "and play framed again";
  }
}

TEST_F(CameraRig, SphericalStepsTurnAndStretchByTheFraction) {
  const sf::Vec3 half = CameraMovement::Slerp(sf::Vec3(2, 0, 0), sf::Vec3(0, 0, 4), 0.5f);
  // Length and direction are interpolated separately: lengths 2 and 4 give 3, at 45 degrees
  // between the axes. A straight blend would give (1, 0, 2), which is shorter and not midway in
  // angle.
  EXPECT_NEAR(glm::length(half), 3, 1e-4);
  EXPECT_NEAR(half.x, half.z, 1e-4) << "half the angle between the two";
  // A fraction of 3 is clamped to 1, landing on the target instead of turning past it.
  const sf::Vec3 clamped = CameraMovement::Slerp(sf::Vec3(2, 0, 0), sf::Vec3(0, 0, 4), 3);
  EXPECT_NEAR(glm::distance(clamped, sf::Vec3(0, 0, 4)), 0, 1e-4);
  // A zero vector has no direction to turn from, so the step goes straight toward the target: a
  // quarter of 4 is 1.
  const sf::Vec3 fromOrigin = CameraMovement::Slerp(sf::Vec3(0), sf::Vec3(0, 0, 4), 0.25f);
  EXPECT_NEAR(glm::distance(fromOrigin, sf::Vec3(0, 0, 1)), 0, 1e-4);
}

}  // namespace
}  // namespace squadfire::test
