// Camera: a perspective view of the scene from its object's transform. It owns the view and
// projection maths the renderer draws with and the conversions between world points and screen
// pixels that game code uses (a coin text over a chest, a tap turned into a ray).
//
// Conventions, the engine's own: left-handed, +x right, +y up, +z forward (Transform::forward()).
// The camera looks along its transform's forward; its scale is ignored. Screen points are pixels
// of the screen (runtime().screen() width × height) with the origin at the BOTTOM-LEFT corner, +y
// up; their z is the distance in front of the camera along its forward, in world units.
//
// A camera marked viewOnly draws only into the RenderView widgets that show it (a turning model in
// a shop, a reward behind a panel): it is never the main camera. With a subject it draws only the
// renderers below that object, over its clear colour (alpha included), with no sky.
//
// Main thread only. The conversions need the camera to be on an object of a scene with a runtime.
// The view may be off-centre (viewShift): the axis of the camera then no longer meets the middle
// of the picture, as with a shifted lens, which frames a subject lower or higher without tilting.
//
// Bad designer values (a field of view outside 1..179 degrees, near <= 0, far <= near) are
// warned about once per camera and replaced by the nearest sane value.
#pragma once

#include <vector>

#include "engine/math/Math.h"
#include "engine/render/Ray.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace sf {

class Runtime;

class Camera : public Component {
 public:
  /// The tag that marks the main camera.
  static constexpr const char* kMainCameraTag = "MainCamera";

  // --- designer-set ---
  /// Vertical field of view in degrees.
  float fieldOfView = 60;
  /// Distance of the near clip plane, world units.
  float nearClip = 0.3f;
  /// Distance of the far clip plane, world units.
  float farClip = 1000;
  /// What the picture is cleared to before the sky and the scene are drawn.
  Color clearColor{0.19f, 0.3f, 0.47f, 1};
  /// Draws only into RenderView widgets; Main() passes it over.
  bool viewOnly = false;
  /// When set, only the renderers below this object (itself included) are drawn, with no sky.
  Ref<SceneObject> subject;
  /// Slides the picture across the screen without turning the camera (an off-centre view), in
  /// halves of the picture: (0, 0.2) moves everything down by a tenth of the picture's height and
  /// shows that much more above. The projections, ToScreen, ToWorld and RayThrough all follow it.
  Vec2 viewShift{0};

  ~Camera() override;

  /// Declares the designer-set fields above for prefabs (forms: engine/render/RenderComponents.h).
  static void Describe(ComponentType& type);

  /// The first live camera of the current runtime (Runtime::Current) tagged "MainCamera", else
  /// its first live camera that is not view-only; nullptr when it has none (or no runtime).
  static Camera* Main();
  /// The same for `runtime`. Cameras whose object is being destroyed are passed over.
  static Camera* Main(Runtime& runtime);
  /// Every live camera of `runtime`, in the order they were created.
  static std::vector<Camera*> AllLive(Runtime& runtime);

  /// Screen width / height (1 when the screen reports no size).
  float aspect() const;
  /// Screen size in pixels (at least 1 × 1).
  Vec2 pixelSize() const;

  /// Camera space to clip space (left-handed, depth -1..1 from near to far, as OpenGL expects).
  Mat4 ProjectionMatrix() const;
  /// The same for a picture of width / height `aspect` (a RenderView's texture).
  Mat4 ProjectionMatrix(float aspect) const;
  /// World space to camera space: the inverse of the transform's position and rotation.
  Mat4 ViewMatrix() const;
  /// ProjectionMatrix() × ViewMatrix().
  Mat4 ViewProjectionMatrix() const { return ProjectionMatrix() * ViewMatrix(); }

  /// Where `world` lands on the screen: x, y in pixels from the bottom-left, z its distance in
  /// front of the camera (negative behind it, where x and y mean nothing).
  Vec3 ToScreen(const Vec3& world) const;
  /// Inverse of ToScreen: the world point at pixel `screenPoint`, `depth` world units in front.
  Vec3 ToWorld(const Vec2& screenPoint, float depth) const;
  /// The ray from the near clip plane through pixel `screen` (bottom-left origin).
  Ray RayThrough(const Vec2& screen) const;

  void Created() override;
  void Destroyed() override;

 private:
  struct Clip {
    float fovRadians, nearClip, farClip;
  };
  /// The designer values made safe (warns once).
  Clip SaneClip() const;
  /// Camera-space direction (not normalised, z = 1) through the pixel.
  Vec3 ViewDirection(const Vec2& screen) const;

  mutable bool warned_ = false;
};

}  // namespace sf
