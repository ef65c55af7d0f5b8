// Window and context. The context attributes are set before the window is made: SDL picks the
// window's pixel format from them.
#include "engine/platform/SdlWindow.h"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/gl/Gl.h"

namespace sf {
namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && *x != 0) || (wayland != nullptr && *wayland != 0);
}

#ifdef __EMSCRIPTEN__
// The browser's WebGL2 provides every function; there is nothing to load.
bool LoadGlFunctions() { return true; }
#else
bool LoadGlFunctions() {
  glewExperimental = GL_TRUE;
  const GLenum glew = glewInit();
  // GLEW_ERROR_NO_GLX_DISPLAY (4): under EGL GLEW looks for GLX and fails, yet every entry point
  // of the core profile has loaded. Anything else is a real failure.
  if (glew != GLEW_OK && glew != 4) {
    Log::Warning("window: GL functions could not be loaded (GLEW error " + std::to_string(glew) + ")");
    return false;
  }
  if (glCreateShader == nullptr || glGenVertexArrays == nullptr || glDrawElementsInstanced == nullptr) {
    Log::Warning("window: the GL context lacks the functions of OpenGL 3.3");
    return false;
  }
  // GLEW's probing may leave an error flag set; clear it so the renderer's own checks start clean.
  while (glGetError() != GL_NO_ERROR) {
  }
  return true;
}
#endif

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options) {
  if (!options.visible && !HasDisplay()) {
    // Keeps a driver the caller chose (0: do not overwrite).
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  }
  // Mesa's drivers, the software rasteriser among them, run on a thread of their own when asked:
  // the game's thread then only records its GL calls, as a phone's or a browser's GL does. A
  // setting already in the environment is kept.
  setenv("mesa_glthread", "true", 0);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Warning(std::string("window: SDL's video could not start: ") + SDL_GetError());
    return nullptr;
  }
#ifdef __EMSCRIPTEN__
  // WebGL2: GL ES 3.0 on the page's canvas.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? (SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE) : SDL_WINDOW_HIDDEN;
  const int w = options.width > 0 ? options.width : WindowOptions{}.width;
  const int h = options.height > 0 ? options.height : WindowOptions{}.height;
  SDL_Window* window =
      SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (window == nullptr) {
    Log::Warning(std::string("window: SDL could not open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (context == nullptr) {
    Log::Warning(std::string("window: no OpenGL 3.3 core (web: GL ES 3.0) context: ") + SDL_GetError());
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  std::unique_ptr<SdlWindow> self(new SdlWindow(window, context));
  self->MakeCurrent();

  if (!LoadGlFunctions()) return nullptr;
  if (const GLubyte* name = glGetString(GL_RENDERER)) self->renderer_ = reinterpret_cast<const char*>(name);
#ifndef __EMSCRIPTEN__
  // On the web the browser's frame callback paces the frames (engine/platform/web/BrowserLoop).
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
#endif
  return self;
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

SdlWindow::~SdlWindow() {
  if (context_ != nullptr) SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::MakeCurrent() { SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_)); }

void SdlWindow::Swap() { SDL_GL_SwapWindow(window_); }

int SdlWindow::width() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return w;
}

int SdlWindow::height() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  return h;
}

int SdlWindow::pixelWidth() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return w;
}

int SdlWindow::pixelHeight() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window_, &w, &h);
  return h;
}

}  // namespace sf
