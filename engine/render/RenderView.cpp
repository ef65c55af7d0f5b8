/*
 * Picks the camera a widget shows and sizes its texture; a camera found by name is stored, so
 * later calls skip the search.
 */
#include "engine/render/RenderView.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void RenderView::Describe(ComponentType& type) {
  AddField(type, "camera", &RenderView::camera);
  AddField(type, "cameraName", &RenderView::cameraName);
  AddField(type, "tint", &RenderView::tint);
  AddField(type, "maxPixels", &RenderView::maxPixels);
}

Camera* RenderView::FindCamera() {
  // A stored camera that is no longer live falls through to the name search, which can replace it.
  if (Camera* c = camera.Get(); c && c->Live()) return c;
  if (cameraName.empty() || !scene().hasRuntime()) return nullptr;
  for (Camera* c : Camera::AllLive(runtime())) {
    if (c->object().name() == cameraName) {
      camera = c;
      return c;
    }
  }
  return nullptr;
}

glm::ivec2 RenderView::TextureSize(Vec2 screenSize) const {
  // Negated comparisons also catch NaN, which would otherwise reach lround.
  if (!(screenSize.x > 0) || !(screenSize.y > 0) || !std::isfinite(screenSize.x) || !std::isfinite(screenSize.y)) {
    return {1, 1};
  }
  const float limit = static_cast<float>(std::max(1, maxPixels));
  // The cap at 1 prevents enlarging. With maxPixels 512, 1000 × 500 scales by 0.512 to 512 × 256.
  const float scale = std::min(1.0f, limit / std::max(screenSize.x, screenSize.y));
  return {std::max(1, static_cast<int>(std::lround(screenSize.x * scale))),
          std::max(1, static_cast<int>(std::lround(screenSize.y * scale)))};
}

}  // namespace sf
