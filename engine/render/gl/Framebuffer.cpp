#include "engine/render/gl/Framebuffer.h"

#include <string>

#include "engine/core/Log.h"

namespace sf::gl {

Framebuffer::~Framebuffer() { Release(); }

void Framebuffer::Release() {
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (id_ != 0) glDeleteFramebuffers(1, &id_);
  id_ = color_ = depth_ = 0;
  width_ = height_ = 0;
}

bool Framebuffer::Ensure(int width, int height) {
  if (id_ != 0 && width == width_ && height == height_) return true;
  Release();
  if (width < 1 || height < 1) {
    Log::Error("GL: an off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels cannot be made");
    return false;
  }
  glGenFramebuffers(1, &id_);
  glGenRenderbuffers(1, &color_);
  glGenRenderbuffers(1, &depth_);
  glBindRenderbuffer(GL_RENDERBUFFER, color_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, id_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    Log::Error("GL: the off-screen target is incomplete (status " + std::to_string(status) + ")");
    Release();
    return false;
  }
  width_ = width;
  height_ = height;
  return true;
}

}  // namespace sf::gl
