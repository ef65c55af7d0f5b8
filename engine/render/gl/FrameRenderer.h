// FrameRenderer: one whole picture of the game: first the pictures of the shown RenderView
// widgets (RenderViewPass), then the 3D scene at the screen's rendering
// resolution (runtime().screen().renderWidth/Height, which the frame-rate monitor may lower),
// scaled up to the target when that differs, then the user interface (UiRenderer) at the
// target's full size so text stays sharp. Used by the window every frame and by the off-screen
// renderer for screenshots and picture tests.
//
// Init and Draw need the GL context current on the main thread; so does the destructor.
#pragma once

#include <memory>

#include "engine/render/gl/Gl.h"

namespace sf {
class Runtime;
}

namespace sf::gl {

class Framebuffer;
class RenderViewPass;
class SceneRenderer;
class UiRenderer;

class FrameRenderer {
 public:
  /// Keeps `runtime`; makes no GL calls until Init.
  explicit FrameRenderer(Runtime& runtime);
  ~FrameRenderer();
  FrameRenderer(const FrameRenderer&) = delete;
  FrameRenderer& operator=(const FrameRenderer&) = delete;

  /// Builds both passes; false (with an error line) when GL refuses. A 2D pass that fails to
  /// start is logged and skipped: a picture without its interface beats no picture.
  bool Init();
  /// Starts compiling both passes' shaders, without waiting for the driver, for a later Init in
  /// the same GL context: a boot that returns to the browser in between finds them compiled.
  static void StartShaders();
  /// Draws a frame into framebuffer `target` (0: the window's), `width` × `height` pixels.
  void Draw(GLuint target, int width, int height);

  /// The 3D pass (its statistics).
  const SceneRenderer& scene() const { return *scene_; }
  /// The RenderView pictures (how many were drawn).
  const RenderViewPass& views() const { return *views_; }

 private:
  Runtime& runtime_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<Framebuffer> lowResolution_;
  std::unique_ptr<RenderViewPass> views_;
  bool uiReady_ = false;
};

}  // namespace sf::gl
