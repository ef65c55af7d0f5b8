/*
 * Gives each live RenderView its own framebuffer, which lasts from one frame to the next and is
 * found again through the view it belongs to. Draw first marks the targets undrawn, marks those it
 * fills, and erases the rest, which frees their textures. TextureOf only looks up that result, so
 * it must be asked after the frame's Draw.
 */
#include "engine/render/gl/RenderViewPass.h"

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderView.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/WidgetRect.h"

namespace sf::gl {

RenderViewPass::RenderViewPass(Runtime& runtime) : runtime_(runtime) {}
// Defined here, where Framebuffer is a complete type that unique_ptr can delete.
RenderViewPass::~RenderViewPass() = default;

void RenderViewPass::Draw(SceneRenderer& scene) {
  drawn_ = 0;
  for (Target& t : targets_) t.drawn = false;
  runtime_.scene().All(views_);
  for (RenderView* view : views_) {
    if (!view->Live()) continue;
    Camera* camera = view->FindCamera();
    auto* widget = view->object().Get<WidgetRect>();
    if (camera == nullptr || widget == nullptr) continue;
    const Rect onScreen = widget->screenRect();
    const glm::ivec2 size = view->TextureSize(onScreen.size());
    Target* target = nullptr;
    for (Target& t : targets_) {
      if (t.view.Get() == view) target = &t;
    }
    if (target == nullptr) {
      targets_.push_back({Ref<RenderView>(view), std::make_unique<Framebuffer>(true), false});
      target = &targets_.back();
    }
    // On failure the target stays undrawn, so it is erased below and TextureOf answers 0.
    if (!target->framebuffer->Ensure(size.x, size.y)) continue;
    target->framebuffer->Bind();
    scene.DrawView(*camera, size.x, size.y);
    target->drawn = true;
    ++drawn_;
  }
  // A view not drawn this frame (hidden, gone, no camera) gives its texture back.
  std::erase_if(targets_, [](const Target& t) { return !t.drawn; });
}

GLuint RenderViewPass::TextureOf(const RenderView& view) const {
  for (const Target& t : targets_) {
    if (t.view.Get() == &view && t.drawn) return t.framebuffer->colorTexture();
  }
  return 0;
}

}  // namespace sf::gl
