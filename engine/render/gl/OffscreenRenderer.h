// OffscreenRenderer: draws a runtime's current scene into an RGBA picture in memory, with no
// window on the screen: a hidden window supplies the GL context (SDL's offscreen driver when there
// is no display) and a framebuffer of the picture's size takes the drawing. Screenshots and the
// picture tests use it. Main thread only; one context per renderer, current while it draws.
#pragma once

#include <memory>
#include <string>

#include "engine/render/gl/Image.h"

namespace sf {
class Runtime;
class SdlWindow;
}  // namespace sf

namespace sf::gl {

class FrameRenderer;
class Framebuffer;

class OffscreenRenderer {
 public:
  /// Opens the hidden context and builds the passes for pictures of `width` × `height`; check
  /// ready() (a machine with no GL at all leaves it false, with a warning saying why).
  OffscreenRenderer(Runtime& runtime, int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  /// Whether a context was made and both passes built.
  bool ready() const { return ready_; }
  /// GL_RENDERER of the context (empty when not ready).
  std::string glRenderer() const;

  /// Draws the scene as it stands now; an empty image when not ready.
  Image Render();
  /// Draws without reading back (the benchmark's frame); false when not ready.
  bool Draw();
  /// Waits for the GPU to finish what Draw queued (so timings measure the whole frame).
  void Finish();

  int width() const { return width_; }
  int height() const { return height_; }
  /// The frame renderer (statistics of the 3D pass).
  const FrameRenderer* frame() const { return frame_.get(); }

 private:
  int width_, height_;
  std::unique_ptr<SdlWindow> window_;
  std::unique_ptr<FrameRenderer> frame_;
  std::unique_ptr<Framebuffer> target_;
  bool ready_ = false;
};

/// One picture of `runtime`'s scene as it stands, through a renderer made for it and dropped
/// after (empty, with a warning, when no GL context can be made). For repeated pictures keep an
/// OffscreenRenderer instead: making a context costs far more than drawing.
Image RenderOnce(Runtime& runtime, int width, int height);

}  // namespace sf::gl
