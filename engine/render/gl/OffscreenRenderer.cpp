// The hidden window is made at the picture's size although nothing draws into its own surface:
// some drivers refuse a context for a window of 0 × 0.
#include "engine/render/gl/OffscreenRenderer.h"

#include "engine/core/Log.h"
#include "engine/platform/SdlWindow.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/Gl.h"

namespace sf::gl {

OffscreenRenderer::OffscreenRenderer(Runtime& runtime, int width, int height)
    : width_(width > 0 ? width : 1), height_(height > 0 ? height : 1) {
  WindowOptions options;
  options.width = width_;
  options.height = height_;
  options.visible = false;
  options.vsync = false;
  window_ = SdlWindow::Open(options);
  if (!window_) return;
  frame_ = std::make_unique<FrameRenderer>(runtime);
  target_ = std::make_unique<Framebuffer>();
  if (!frame_->Init() || !target_->Ensure(width_, height_)) {
    Log::Warning("offscreen: the renderer could not be set up on " + window_->glRenderer());
    return;
  }
  ready_ = true;
}

OffscreenRenderer::~OffscreenRenderer() {
  // GL objects go while their context is still current, before the window takes it away.
  if (window_) window_->MakeCurrent();
  target_.reset();
  frame_.reset();
  window_.reset();
}

std::string OffscreenRenderer::glRenderer() const { return window_ ? window_->glRenderer() : std::string(); }

bool OffscreenRenderer::Draw() {
  if (!ready_) return false;
  window_->MakeCurrent();
  frame_->Draw(target_->id(), width_, height_);
  return true;
}

void OffscreenRenderer::Finish() {
  if (ready_) glFinish();
}

Image OffscreenRenderer::Render() {
  if (!Draw()) return {};
  target_->Bind();
  Image image = ReadFramebuffer(width_, height_);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return image;
}

Image RenderOnce(Runtime& runtime, int width, int height) {
  OffscreenRenderer renderer(runtime, width, height);
  return renderer.Render();
}

}  // namespace sf::gl
