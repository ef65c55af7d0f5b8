// RenderViewPass: the pictures of the RenderView widgets. Before the frame's 3D pass it draws, for
// every RenderView that is live (its object shown) and has a camera, that camera into a texture
// of the widget's shape (RenderView::TextureSize of its screen rectangle) with the scene
// renderer's DrawView; the interface pass then reads TextureOf(view). Textures of views that were
// not drawn this frame are let go, so a hidden shop costs nothing. Needs the GL context current
// on the main thread, for every call and the destructor.
#pragma once

#include <memory>
#include <vector>

#include "engine/render/gl/Gl.h"
#include "engine/scene/Ref.h"

namespace sf {
class RenderView;
class Runtime;
}  // namespace sf

namespace sf::gl {

class Framebuffer;
class SceneRenderer;

class RenderViewPass {
 public:
  explicit RenderViewPass(Runtime& runtime);
  ~RenderViewPass();
  RenderViewPass(const RenderViewPass&) = delete;
  RenderViewPass& operator=(const RenderViewPass&) = delete;

  /// Draws every shown view's camera through `scene` into its texture. Leaves no framebuffer
  /// bound that the caller relies on: bind the frame's target after it.
  void Draw(SceneRenderer& scene);
  /// The texture drawn for `view` this frame; 0 when it was not drawn.
  GLuint TextureOf(const RenderView& view) const;
  /// Views drawn by the last Draw.
  int drawnCount() const { return drawn_; }

 private:
  struct Target {
    Ref<RenderView> view;
    std::unique_ptr<Framebuffer> framebuffer;
    bool drawn = false;
  };

  Runtime& runtime_;
  std::vector<Target> targets_;
  std::vector<RenderView*> views_;  // this frame's, from the scene's list
  int drawn_ = 0;
};

}  // namespace sf::gl
