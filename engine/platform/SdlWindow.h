// SdlWindow: the game's window with its OpenGL 3.3 core context, or a hidden one for rendering
// off-screen (screenshots, picture tests). It owns SDL's video subsystem for its lifetime (SDL
// counts the users, so several windows may live at once) and loads GL through GLEW. On the web
// build the window is the page's canvas with a GL ES 3.0 (WebGL2) context, sized by the page.
//
// With no display at all (no DISPLAY or WAYLAND_DISPLAY) a hidden window asks SDL for its
// "offscreen" video driver (EGL) unless SDL_VIDEODRIVER is already set; under EGL glewInit()
// reports a missing GLX display although every GL function loads, which is tolerated.
// Main thread only; the context is current on the thread that opened the window.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace sf {

/// How to open a window.
struct WindowOptions {
  /// Size in screen coordinates (portrait phone proportions by default).
  int width = 540;
  int height = 960;
  /// Shown on the desktop (false: hidden, for off-screen rendering).
  bool visible = true;
  /// Wait for the display's refresh when swapping.
  bool vsync = true;
  std::string title = "Squadfire";
};

class SdlWindow {
 public:
  /// Opens the window and its context and loads GL; null, with a warning saying why, when SDL,
  /// the window, a 3.3 core context or GL loading fail.
  static std::unique_ptr<SdlWindow> Open(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  /// Makes this window's context current on the calling thread.
  void MakeCurrent();
  /// Shows what was drawn into the default framebuffer.
  void Swap();

  /// Size in screen coordinates (what mouse events use).
  int width() const;
  int height() const;
  /// Size of the default framebuffer in pixels (differs on high-density displays).
  int pixelWidth() const;
  int pixelHeight() const;

  /// GL_RENDERER of the context ("llvmpipe (LLVM 15.0.6, 256 bits)" on a machine without a GPU).
  const std::string& glRenderer() const { return renderer_; }
  /// The SDL window (for the event code of the same module).
  SDL_Window* handle() const { return window_; }

 private:
  SdlWindow(SDL_Window* window, void* context);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  std::string renderer_;
};

}  // namespace sf
