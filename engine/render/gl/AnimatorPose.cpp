// The poses. Every one is a function of the state's time alone, so a paused or slowed animator
// poses exactly as far as it has played, and two runs draw the same pictures.
#include "engine/render/gl/AnimatorPose.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/gtc/matrix_transform.hpp>
#include <limits>

#include "engine/animation/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace sf::gl {
namespace {

constexpr float kPi = 3.14159265358979f;
const Vec3 kSideways{1, 0, 0};

/// How far through its pass a state is, in [0, 1).
float Phase(float time, float length) {
  const float p = time / length;
  return p - std::floor(p);
}

// Backwards is towards -Z: a negative turn about +X tips the head there. The drop speeds up like a
// real fall. Turning about the feet alone would bury half the body in the road, so it rises by
// a little less than the body's half-thickness as it goes down and ends slightly sunk.
Mat4 Fall(float time) {
  const float p = std::clamp(time / kFallSeconds, 0.0f, 1.0f);
  const float e = p * p;
  const Mat4 lifted = glm::translate(Mat4(1), Vec3(0, 0.12f * e, 0));
  return glm::rotate(lifted, -0.5f * kPi * e, kSideways);
}

Mat4 Hop(float time, float length) {
  const float up = std::abs(std::sin(2 * kPi * Phase(time, length)));
  return glm::translate(Mat4(1), Vec3(0, 0.25f * up, 0));
}

// A light lift on each step and a steady lean into the run.
Mat4 Bob(float time, float length) {
  const float up = std::abs(std::sin(2 * kPi * Phase(time, length)));
  const Mat4 lifted = glm::translate(Mat4(1), Vec3(0, 0.05f * up, 0));
  return glm::rotate(lifted, 0.14f, kSideways);
}

/// Seconds since the latest shot at or before `time`; a looping state's shots of the last pass
/// count before the first shot of this one. A state without events shoots as each pass begins.
float SinceShot(const AnimatorState& state, float time) {
  if (state.events.empty()) return Phase(time, state.length) * state.length;
  float since = std::numeric_limits<float>::infinity();
  for (const AnimationEvent& e : state.events) {
    if (e.time <= time) since = std::min(since, time - e.time);
  }
  if (state.loop && !std::isfinite(since)) since = time + state.length - state.events.back().time;
  return since;
}

// The kick is at its strongest on the shot and settles within a tenth and a half of a second.
Mat4 Recoil(const AnimatorState& state, float time) {
  constexpr float kSettle = 0.15f;
  const float since = SinceShot(state, time);
  if (!(since < kSettle)) return Mat4(1);
  const float k = (1 - since / kSettle) * (1 - since / kSettle);
  const Mat4 back = glm::translate(Mat4(1), Vec3(0, 0, -0.08f * k));
  return glm::rotate(back, -0.1f * k, kSideways);
}

}  // namespace

Mat4 PoseMatrix(const AnimatorState& state, float time) {
  const float length = state.length > 0 ? state.length : 1;
  switch (state.pose) {
    case AnimatorPose::Fall: return Fall(time);
    case AnimatorPose::Hop: return Hop(time, length);
    case AnimatorPose::Bob: return Bob(time, length);
    case AnimatorPose::Recoil: return Recoil(state, time);
    case AnimatorPose::None: break;
  }
  return Mat4(1);
}

void AnimatorPoses::Collect(const Scene& scene) {
  roots_.clear();
  // What the last frame's Apply remembered indexes that frame's list of poses: forget it with it.
  last_.valid = false;
  scene.All(animators_);
  for (Animator* animator : animators_) {
    const AnimatorController* controller = animator->controller().get();
    if (controller == nullptr || !animator->Live()) continue;
    const int index = controller->FindState(animator->currentState());
    if (index < 0) continue;
    const AnimatorState& state = controller->states[static_cast<std::size_t>(index)];
    if (state.pose == AnimatorPose::None) continue;
    const Transform& at = animator->transform();
    // The pose lives in the object's own space: into it, pose, and back out to the world.
    const Mat4 world = at.LocalToWorld();
    // WorldToLocal is that inverse, kept by the transform.
    roots_.emplace_back(&at, world * PoseMatrix(state, animator->stateTime()) * at.WorldToLocal());
  }
  std::sort(roots_.begin(), roots_.end(),
            [](const auto& a, const auto& b) { return std::less<const Transform*>{}(a.first, b.first); });
}

std::optional<std::size_t> AnimatorPoses::IndexOf(const Transform* t) const {
  auto it = std::lower_bound(roots_.begin(), roots_.end(), t, [](const auto& entry, const Transform* key) {
    return std::less<const Transform*>{}(entry.first, key);
  });
  if (it == roots_.end() || it->first != t) return std::nullopt;
  return static_cast<std::size_t>(it - roots_.begin());
}

Mat4 AnimatorPoses::Apply(const Transform& transform, const Mat4& model) const {
  if (roots_.empty()) return model;
  Mat4 posed = model;
  if (const auto own = IndexOf(&transform)) posed = roots_[*own].second * posed;
  const Transform* parent = transform.parent();
  if (!last_.valid || parent != last_.parent) {
    last_.valid = true;
    last_.parent = parent;
    last_.above.clear();
    for (const Transform* t = parent; t != nullptr; t = t->parent()) {
      if (const auto index = IndexOf(t)) last_.above.push_back(*index);
    }
  }
  for (std::size_t index : last_.above) posed = roots_[index].second * posed;
  return posed;
}

}  // namespace sf::gl
