#include "game/gameplay/CameraMovement.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/GameManager.h"

namespace squadfire {

void CameraMovement::Describe(sf::ComponentType& t) {
  sf::AddField(t, "lerpSpeed", &CameraMovement::lerpSpeed);
  sf::AddField(t, "offset", &CameraMovement::offset);
  sf::AddField(t, "followBall", &CameraMovement::followBall);
  sf::AddField(t, "isFinish", &CameraMovement::isFinish);
}

// Halfway from (1, 0, 0) to (0, 0, 3) the direction has turned 45 degrees and the length is 2.
sf::Vec3 CameraMovement::Slerp(const sf::Vec3& from, const sf::Vec3& to, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  const float fromLength = glm::length(from);
  const float toLength = glm::length(to);
  // A zero vector has no direction to turn: fall back to a straight line.
  if (fromLength < 1e-6f || toLength < 1e-6f) return from + (to - from) * t;
  const sf::Vec3 a = from / fromLength;
  const sf::Vec3 b = to / toLength;
  const float length = fromLength + (toLength - fromLength) * t;
  // Rounding can push the dot product just past 1, where acos would return NaN.
  const float cosAngle = std::clamp(glm::dot(a, b), -1.0f, 1.0f);
  const float angle = std::acos(cosAngle);
  // Parallel vectors have a zero cross product, which cannot be normalized into an axis.
  if (angle < 1e-6f) return a * length;
  sf::Vec3 axis = glm::cross(a, b);
  if (glm::length(axis) < 1e-6f) {
    // Opposite directions: any axis across them turns one into the other.
    axis = glm::cross(a, std::abs(a.x) < 0.9f ? sf::kRight : sf::kUp);
  }
  const sf::Quat turn = glm::angleAxis(angle * t, glm::normalize(axis));
  return (turn * a) * length;
}

namespace {

// 0 at 9:16 and taller (and for a NaN aspect), 1 at 3:4 and wider, in proportion between.
float Wideness(float aspect) {
  constexpr float kPhone = 9.0f / 16.0f;
  constexpr float kTablet = 3.0f / 4.0f;
  if (!(aspect > kPhone)) return 0;
  return std::min(1.0f, (aspect - kPhone) / (kTablet - kPhone));
}

}  // namespace

float CameraMovement::PlayFraming(float aspect) { return kWideFraming * Wideness(aspect); }
float CameraMovement::MenuFraming(float aspect) { return kWideMenuFraming * Wideness(aspect); }

void CameraMovement::Frame() {
  GameManager* manager = GameManager::Instance();
  sf::Camera* camera = object().Get<sf::Camera>();
  // Before play the screen's shape is read every frame, so a resized window keeps its framing.
  if (camera && !framedForPlay_) camera->viewShift = sf::Vec2(0, MenuFraming(camera->aspect()));
  if (manager && manager->IsGameplay() && !framedForPlay_) {
    framedForPlay_ = true;
    if (camera) {
      const float shift = PlayFraming(camera->aspect());
      if (shift != camera->viewShift.y) {
        runtime()
            .tweens()
            .Float(
                *camera, [camera] { return camera->viewShift.y; }, [camera](float y) { camera->viewShift.y = y; },
                shift, kFramingSeconds)
            .Ease(sf::Ease::InOutQuad);
      }
    }
  }
  sf::Transform* leader = manager ? manager->Player() : nullptr;
  if (!leader) return;
  const sf::Vec3 target = leader->position();
  // Height and distance are imposed every frame without smoothing; only the sideways move eases.
  const sf::Vec3 placed(transform().position().x, offset.y, target.z - offset.z);
  transform().SetPosition(Slerp(placed, sf::Vec3(target.x, placed.y, placed.z), lerpSpeed));
}

void CameraMovement::ResetCamera() {
  sf::TweenSystem& tweens = runtime().tweens();
  tweens.Kill(*this);     // the height tween
  tweens.Kill(object());  // the move and the turn, left where they are
  offset.y = kRunningHeight;
  transform().SetEulerDegrees(sf::Vec3(kRunningTilt, 0, 0));
  framedForPlay_ = false;
  if (sf::Camera* camera = object().Get<sf::Camera>()) {
    tweens.Kill(*camera);  // the slide into the play framing
    camera->viewShift = sf::Vec2(0, MenuFraming(camera->aspect()));
  }
}

void CameraMovement::FinishCamera() {
  sf::TweenSystem& tweens = runtime().tweens();
  tweens.Float(
      *this, [this] { return offset.y; }, [this](float y) { offset.y = y; }, kFinishHeight, kFinishDuration);
  // Frame already copies offset.y into the height, but it returns early without a leader; this
  // tween moves the camera in that case too.
  tweens.MoveY(transform(), kFinishHeight, kFinishDuration);
  tweens.Rotate(transform(), sf::Vec3(kFinishTilt, 0, 0), kFinishDuration);
}

}  // namespace squadfire
