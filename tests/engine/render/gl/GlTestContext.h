// An offscreen GL 3.3 core context for the interface drawing tests: SDL's offscreen video driver
// (EGL, no display needed), a hidden window, and a framebuffer object of the test's size to draw
// into and read back. Made once per process; when no context can be made the tests skip.
#pragma once

#include <GL/glew.h>
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace sf::test {

class GlTestContext {
 public:
  /// The process's context, made on first use; check ok() and why().
  static GlTestContext& Shared() {
    static GlTestContext context;
    return context;
  }
  bool ok() const { return context_ != nullptr; }
  const std::string& why() const { return why_; }
  /// Makes the context current on this thread.
  void MakeCurrent() const {
    if (ok()) SDL_GL_MakeCurrent(window_, context_);
  }

 private:
  GlTestContext() {
    // Must be set before SDL starts: it picks its video driver once.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      why_ = std::string("SDL video did not start: ") + SDL_GetError();
      return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    window_ = SDL_CreateWindow("interface drawing tests", 0, 0, 64, 64, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window_) {
      why_ = std::string("no hidden GL window: ") + SDL_GetError();
      return;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
      why_ = std::string("no GL 3.3 core context: ") + SDL_GetError();
      return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    glewExperimental = GL_TRUE;
    // Under EGL glewInit reports "no GLX display" although every function loads.
    (void)glewInit();
    (void)glGetError();
    if (!glGenFramebuffers) {
      SDL_GL_DeleteContext(context_);
      context_ = nullptr;
      why_ = "GL functions did not load";
    }
  }

  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
  std::string why_;
};

/// A colour framebuffer of a fixed size, bound for drawing while it lives.
class TestFramebuffer {
 public:
  /// With `depth`, a depth buffer too (as the scene leaves one for the interface).
  TestFramebuffer(int width, int height, bool depth = false) : width_(width), height_(height) {
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    if (depth) {
      glGenRenderbuffers(1, &depth_);
      glBindRenderbuffer(GL_RENDERBUFFER, depth_);
      glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    }
  }
  ~TestFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
    glDeleteFramebuffers(1, &framebuffer_);
  }
  TestFramebuffer(const TestFramebuffer&) = delete;
  TestFramebuffer& operator=(const TestFramebuffer&) = delete;

  bool complete() const { return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE; }
  /// Clears to opaque black (and the depth, if any, to `depth`: 1 is the far plane).
  void Clear(float depth = 1) const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glClearColor(0, 0, 0, 1);
    glClearDepth(depth);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  GLuint framebuffer_ = 0;
  GLuint colour_ = 0;
  GLuint depth_ = 0;
};

}  // namespace sf::test
