// Framebuffer: an off-screen colour (RGBA8) + depth target of a fixed size, for screenshots,
// picture tests and drawing the scene below the screen's resolution. A sampled one keeps its
// colour in a texture (linear filtering, clamped at the edges) that later draws can read: the
// pictures of RenderView widgets. Needs the GL context current
// on the main thread for every call, including the destructor.
#pragma once

#include "engine/render/gl/Gl.h"

namespace sf::gl {

class Framebuffer {
 public:
  Framebuffer() = default;
  /// With `sampled`, the colour goes into a texture (colorTexture()).
  explicit Framebuffer(bool sampled) : sampled_(sampled) {}
  ~Framebuffer();
  Framebuffer(const Framebuffer&) = delete;
  Framebuffer& operator=(const Framebuffer&) = delete;

  /// Makes (or remakes, when the size changed) the target; false with an error line when GL
  /// refuses or the size is below 1 × 1.
  bool Ensure(int width, int height);
  /// Binds it for drawing and reading.
  void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, id_); }
  /// The GL name (0 before Ensure).
  GLuint id() const { return id_; }
  /// The colour texture of a sampled target (0 otherwise, or before Ensure).
  GLuint colorTexture() const { return texture_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  void Release();

  GLuint id_ = 0, color_ = 0, depth_ = 0, texture_ = 0;
  bool sampled_ = false;
  int width_ = 0, height_ = 0;
};

}  // namespace sf::gl
