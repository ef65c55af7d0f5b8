// WindowSession: the game in a window, one frame at a time. It opens the window and its renderer,
// feeds the window's events to the game's input and life cycle, and draws each frame through the
// runtime's render hook. Whoever owns the session decides when frames run: the desktop window's
// own loop (RunInWindow), or the browser's frame callback on the web build. Main thread only.
#pragma once

#include <memory>

#include "engine/platform/SdlWindow.h"

namespace sf {
class Runtime;
class QueuedInputSource;
class SdlEventTranslator;
namespace gl {
class FrameRenderer;
}
}  // namespace sf

namespace squadfire {

class WindowSession {
 public:
  /// Opens the window and its renderer and connects them to `runtime`, which must outlive the
  /// session; null (with a log line saying why) when either cannot be had. OpenWindow, then
  /// StartRenderer.
  static std::unique_ptr<WindowSession> Open(sf::Runtime& runtime, const sf::WindowOptions& options);
  /// The first half of Open, for a boot that spreads its work over several turns of the browser's
  /// loop: the window and its GL context, connected to `runtime`; null (logged) when either cannot
  /// be had. No frame may run before StartRenderer has succeeded.
  static std::unique_ptr<WindowSession> OpenWindow(sf::Runtime& runtime, const sf::WindowOptions& options);
  /// The second half of Open: compiles the renderer's shaders and makes its GL objects. False
  /// (logged) when GL refuses them.
  bool StartRenderer();
  /// Disconnects the window from the runtime's input and render hook.
  ~WindowSession();
  WindowSession(const WindowSession&) = delete;
  WindowSession& operator=(const WindowSession&) = delete;

  /// Handles the window's pending events, then runs one frame of `realDelta` seconds (> 0) and
  /// draws it. Returns false, without running the frame, once the window has been closed.
  bool Frame(double realDelta);

  /// The window.
  sf::SdlWindow& window() { return *window_; }
  /// The queue the window's events go into (the game's input source), for other event sources.
  sf::QueuedInputSource& input() { return *queue_; }

 private:
  WindowSession(sf::Runtime& runtime, std::unique_ptr<sf::SdlWindow> window);
  /// Gives the translator and the screen the window's current size.
  void FitScreen();

  sf::Runtime& runtime_;
  std::unique_ptr<sf::SdlWindow> window_;
  std::unique_ptr<sf::gl::FrameRenderer> renderer_;
  std::shared_ptr<sf::QueuedInputSource> queue_;
  std::unique_ptr<sf::SdlEventTranslator> translator_;
  bool keepAwake_ = false;  // SDL's own default: the screen saver may run
};

}  // namespace squadfire
