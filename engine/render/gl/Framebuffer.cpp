/*
 * Builds an off-screen target on demand and keeps it until its size changes. Ensure allocates the
 * depth storage and one colour store, a texture or a renderbuffer depending on sampled_, attaches
 * both and records the size once GL reports the framebuffer complete. Release undoes all of it and
 * also serves failed builds and the destructor.
 */
#include "engine/render/gl/Framebuffer.h"

#include <string>

#include "engine/core/Log.h"

namespace sf::gl {

Framebuffer::~Framebuffer() { Release(); }

void Framebuffer::Release() {
  if (depth_ != 0) glDeleteRenderbuffers(1, &depth_);
  if (color_ != 0) glDeleteRenderbuffers(1, &color_);
  if (texture_ != 0) glDeleteTextures(1, &texture_);
  if (id_ != 0) glDeleteFramebuffers(1, &id_);
  // Zeroed names make a repeated Release harmless and force the next Ensure to build again.
  id_ = color_ = depth_ = texture_ = 0;
  width_ = height_ = 0;
}

bool Framebuffer::Ensure(int width, int height) {
  if (id_ != 0 && width == width_ && height == height_) return true;
  // Runs before the size check, so asking for 0x0 also drops the existing target.
  Release();
  if (width < 1 || height < 1) {
    Log::Error("GL: an off-screen target of " + std::to_string(width) + "x" + std::to_string(height) +
               " pixels cannot be made");
    return false;
  }
  glGenFramebuffers(1, &id_);
  glGenRenderbuffers(1, &depth_);
  if (sampled_) {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, so without this the
    // texture would be incomplete when sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
  } else {
    glGenRenderbuffers(1, &color_);
    glBindRenderbuffer(GL_RENDERBUFFER, color_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, depth_);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, 0);
  glBindFramebuffer(GL_FRAMEBUFFER, id_);
  if (sampled_) {
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
  } else {
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color_);
  }
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  // A rebuild leaves framebuffer 0 bound, so call Bind after Ensure, not before.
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
