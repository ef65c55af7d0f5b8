// RenderView: a widget that shows what a camera sees. The renderer draws the camera into a texture
// of the widget's shape each frame the widget is shown (and only then), and the interface pass
// draws that texture over the widget's rectangle, after the object's Image and before its Text.
// It suits small live pictures: a turning model in a shop, a reward behind a panel.
//
// The camera is `camera`, or else the first live camera whose object is named `cameraName` (so a
// screen can show a rig that another prefab makes). Mark that camera viewOnly and give it a
// subject, so that it draws only its rig and the main camera never takes it. The texture has the
// widget's size in screen pixels, at most maxPixels on its longer side; the camera's projection
// takes the texture's aspect. Pixels the camera leaves at its clear colour keep that colour's
// alpha, so a clear colour of alpha 0 lets the widget's background show through.
//
// Needs a WidgetRect on its object. Main thread only.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace sf {

class Camera;

class RenderView : public Component {
 public:
  /// The camera shown (takes precedence over cameraName).
  Ref<Camera> camera;
  /// The name of the camera's object, looked up while `camera` is empty.
  std::string cameraName;
  /// Multiplies the picture.
  Color tint{1, 1, 1, 1};
  /// The texture's longer side at most, in pixels.
  int maxPixels = 512;

  /// The camera to draw: `camera`, else the first live camera named cameraName (kept in `camera`
  /// once found); nullptr when there is none.
  Camera* FindCamera();
  /// The texture size for a widget of `screenSize` pixels: the same shape, within maxPixels, at
  /// least 1 × 1.
  glm::ivec2 TextureSize(Vec2 screenSize) const;

  /// Prefab fields: camera, cameraName, tint, maxPixels.
  static void Describe(ComponentType& type);
};

}  // namespace sf
