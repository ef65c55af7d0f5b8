#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

namespace {
// Every camera between its Created() and its Destroyed(), in creation order. Cameras are few, so
// Main() walks this short list instead of every object of the scene each time it is asked.
// Never freed, so a camera that outlives static destruction (a runtime held by a static) can
// still take itself out.
std::vector<Camera*>& Registry() {
  static auto* cameras = new std::vector<Camera*>;
  return *cameras;
}

void Unregister(Camera* camera) { std::erase(Registry(), camera); }

bool IsLiveIn(Camera* camera, Runtime& runtime) {
  return camera->Live() && !camera->object().destroyPending() && camera->scene().hasRuntime() &&
         &camera->runtime() == &runtime;
}
}  // namespace

void Camera::Describe(ComponentType& type) {
  AddField(type, "fieldOfView", &Camera::fieldOfView);
  AddField(type, "nearClip", &Camera::nearClip);
  AddField(type, "farClip", &Camera::farClip);
  AddField(type, "clearColor", &Camera::clearColor);
  AddField(type, "viewOnly", &Camera::viewOnly);
  AddField(type, "subject", &Camera::subject);
  AddField(type, "viewShift", &Camera::viewShift);
}

Camera::~Camera() { Unregister(this); }

void Camera::Created() {
  if (std::find(Registry().begin(), Registry().end(), this) == Registry().end()) Registry().push_back(this);
}

void Camera::Destroyed() { Unregister(this); }

Camera* Camera::Main() {
  Runtime* runtime = Runtime::Current();
  return runtime ? Main(*runtime) : nullptr;
}

Camera* Camera::Main(Runtime& runtime) {
  Camera* first = nullptr;
  for (Camera* camera : Registry()) {
    if (!IsLiveIn(camera, runtime) || camera->viewOnly) continue;
    if (camera->object().HasTag(kMainCameraTag)) return camera;
    if (!first) first = camera;
  }
  return first;
}

std::vector<Camera*> Camera::AllLive(Runtime& runtime) {
  std::vector<Camera*> out;
  for (Camera* camera : Registry()) {
    if (IsLiveIn(camera, runtime)) out.push_back(camera);
  }
  return out;
}

Vec2 Camera::pixelSize() const {
  const Screen& screen = runtime().screen();
  return {static_cast<float>(std::max(screen.width(), 1)), static_cast<float>(std::max(screen.height(), 1))};
}

float Camera::aspect() const {
  const Screen& screen = runtime().screen();
  if (screen.width() <= 0 || screen.height() <= 0) return 1;
  return static_cast<float>(screen.width()) / static_cast<float>(screen.height());
}

Camera::Clip Camera::SaneClip() const {
  Clip clip{glm::radians(std::clamp(fieldOfView, 1.0f, 179.0f)), nearClip, farClip};
  if (!(clip.nearClip > 0)) clip.nearClip = 0.01f;  // also catches NaN
  if (!(clip.farClip > clip.nearClip)) clip.farClip = clip.nearClip + 1000;
  const bool bad = !(fieldOfView >= 1 && fieldOfView <= 179) || clip.nearClip != nearClip || clip.farClip != farClip;
  if (bad && !warned_) {
    warned_ = true;
    Log::Warning("camera \"" + object().name() + "\": field of view " + std::to_string(fieldOfView) + ", near " +
                 std::to_string(nearClip) + ", far " + std::to_string(farClip) +
                 " cannot make a picture; drawing with field of view " + std::to_string(glm::degrees(clip.fovRadians)) +
                 ", near " + std::to_string(clip.nearClip) + ", far " + std::to_string(clip.farClip));
  }
  return clip;
}

Mat4 Camera::ProjectionMatrix() const { return ProjectionMatrix(aspect()); }

Mat4 Camera::ProjectionMatrix(float pictureAspect) const {
  const Clip clip = SaneClip();
  const float a = std::isfinite(pictureAspect) && pictureAspect > 0 ? pictureAspect : 1.0f;
  Mat4 projection = glm::perspectiveLH_NO(clip.fovRadians, a, clip.nearClip, clip.farClip);
  // Clip w is the camera-space z, so subtracting shift × z from clip x and y moves every point by
  // -shift in normalised device coordinates.
  projection[2][0] -= viewShift.x;
  projection[2][1] -= viewShift.y;
  return projection;
}

Mat4 Camera::ViewMatrix() const {
  // Scale is left out on purpose: a scaled camera rig must not stretch the picture.
  const Transform& t = transform();
  return glm::toMat4(glm::conjugate(t.rotation())) * glm::translate(Mat4(1), -t.position());
}

Vec3 Camera::ToScreen(const Vec3& world) const {
  const Vec4 clip = ViewProjectionMatrix() * Vec4(world, 1);
  // For this projection clip.w is the camera-space z, the distance in front of the camera.
  float w = clip.w;
  if (std::abs(w) < 1e-6f) w = w < 0 ? -1e-6f : 1e-6f;
  const Vec2 ndc = Vec2(clip) / w;
  const Vec2 pixels = (ndc * 0.5f + 0.5f) * pixelSize();
  return {pixels, clip.w};
}

Vec3 Camera::ViewDirection(const Vec2& screen) const {
  const Vec2 ndc = screen / pixelSize() * 2.0f - 1.0f + viewShift;
  const float tanHalf = std::tan(SaneClip().fovRadians * 0.5f);
  return {ndc.x * tanHalf * aspect(), ndc.y * tanHalf, 1};
}

Vec3 Camera::ToWorld(const Vec2& screenPoint, float depth) const {
  const Transform& t = transform();
  return t.position() + t.rotation() * (ViewDirection(screenPoint) * depth);
}

Ray Camera::RayThrough(const Vec2& screen) const {
  const Transform& t = transform();
  const Vec3 dir = ViewDirection(screen);
  return {t.position() + t.rotation() * (dir * SaneClip().nearClip), glm::normalize(t.rotation() * dir)};
}

}  // namespace sf
