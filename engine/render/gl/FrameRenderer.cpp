// A frame: 3D (maybe at a lower resolution, then stretched), then the interface on top.
#include "engine/render/gl/FrameRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/render/gl/Framebuffer.h"
#include "engine/render/gl/RenderViewPass.h"
#include "engine/render/gl/SceneRenderer.h"
#include "engine/render/gl/UiBatch.h"
#include "engine/render/gl/UiRenderer.h"

namespace sf::gl {

FrameRenderer::FrameRenderer(Runtime& runtime)
    : runtime_(runtime),
      scene_(std::make_unique<SceneRenderer>(runtime)),
      ui_(std::make_unique<UiRenderer>(runtime)),
      lowResolution_(std::make_unique<Framebuffer>()),
      views_(std::make_unique<RenderViewPass>(runtime)) {}

FrameRenderer::~FrameRenderer() = default;

void FrameRenderer::StartShaders() {
  SceneRenderer::StartShaders();
  UiBatch::StartShaders();
}

bool FrameRenderer::Init() {
  if (!scene_->Init()) return false;
  uiReady_ = ui_->Init();
  if (!uiReady_) Log::Error("GL: the interface pass did not start; frames are drawn without it");
  return true;
}

void FrameRenderer::Draw(GLuint target, int width, int height) {
  if (width < 1 || height < 1) return;
  const Screen& screen = runtime_.screen();
  int sceneWidth = screen.renderWidth(), sceneHeight = screen.renderHeight();
  // A rendering resolution above the target would only be thrown away.
  if (sceneWidth > width || sceneHeight > height || sceneWidth < 1 || sceneHeight < 1) {
    sceneWidth = width;
    sceneHeight = height;
  }
  // The views first: the 2D pass shows them, and the main pass's state is what it starts from.
  if (uiReady_) views_->Draw(*scene_);
  const bool scaled = (sceneWidth != width || sceneHeight != height) && lowResolution_->Ensure(sceneWidth, sceneHeight);
  if (scaled) {
    lowResolution_->Bind();
    scene_->Draw(sceneWidth, sceneHeight);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, lowResolution_->id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, sceneWidth, sceneHeight, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    // The interface draws over a depth buffer that still holds an old frame's values otherwise.
    glClear(GL_DEPTH_BUFFER_BIT);
  } else {
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    scene_->Draw(width, height);
  }
  glViewport(0, 0, width, height);
  if (uiReady_) ui_->Draw(width, height, scene_->viewProjection(), views_.get());
}

}  // namespace sf::gl
