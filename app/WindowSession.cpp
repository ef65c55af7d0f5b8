// The runtime draws through its render hook (phase 7 of the frame), so the picture shows the
// frame's final state before deferred destruction.
#include "app/WindowSession.h"

#include <SDL2/SDL.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceQueue.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/Services.h"
#include "engine/render/gl/FrameRenderer.h"

namespace squadfire {

std::unique_ptr<WindowSession> WindowSession::Open(sf::Runtime& runtime, const sf::WindowOptions& options) {
  // A session whose renderer fails is dropped here, and its destructor takes the hook and the
  // input source back off the runtime.
  std::unique_ptr<WindowSession> session = OpenWindow(runtime, options);
  if (!session || !session->StartRenderer()) return nullptr;
  return session;
}

std::unique_ptr<WindowSession> WindowSession::OpenWindow(sf::Runtime& runtime, const sf::WindowOptions& options) {
  std::unique_ptr<sf::SdlWindow> window = sf::SdlWindow::Open(options);
  // Returns before the runtime has been touched, so a failed open leaves nothing to undo.
  if (!window) return nullptr;
  return std::unique_ptr<WindowSession>(new WindowSession(runtime, std::move(window)));
}

bool WindowSession::StartRenderer() {
  if (!renderer_->Init()) return false;
  sf::Log::Info("window: drawing with " + window_->glRenderer());
  return true;
}

// The translator writes into the queue, so the queue must exist first; the member order in the
// header ensures that. The renderer is only constructed here, and StartRenderer initialises it.
WindowSession::WindowSession(sf::Runtime& runtime, std::unique_ptr<sf::SdlWindow> window)
    : runtime_(runtime),
      window_(std::move(window)),
      renderer_(std::make_unique<sf::gl::FrameRenderer>(runtime)),
      queue_(std::make_shared<sf::QueuedInputSource>()),
      translator_(std::make_unique<sf::SdlEventTranslator>(*queue_)) {
  runtime_.input().SetSource(queue_);
  FitScreen();
  // The hook captures this session, which is why the destructor must clear it before the renderer
  // and window are gone.
  runtime_.SetRenderHook([this] {
    renderer_->Draw(0, window_->pixelWidth(), window_->pixelHeight());
    window_->Swap();
  });
}

WindowSession::~WindowSession() {
  runtime_.SetRenderHook(nullptr);
  runtime_.input().SetSource(nullptr);
}

void WindowSession::FitScreen() {
  // The translator needs both sizes because they can differ: a 540x960 window may have 1080x1920
  // pixels on a dense display. The game's screen is measured in pixels, as the drawing is.
  translator_->SetSizes(window_->width(), window_->height(), window_->pixelWidth(), window_->pixelHeight());
  runtime_.screen().SetSize(window_->pixelWidth(), window_->pixelHeight());
}

bool WindowSession::Frame(double realDelta) {
  // The game keeps the screen awake while it plays (its session preload asks for that).
  if (runtime_.screen().keepAwake() != keepAwake_) {
    // Remembers the last request, so SDL is called on changes only.
    keepAwake_ = runtime_.screen().keepAwake();
    if (keepAwake_) {
      SDL_DisableScreenSaver();
    } else {
      SDL_EnableScreenSaver();
    }
  }
  bool closed = false;
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    const sf::SdlEventTranslator::Outcome outcome = translator_->Handle(event);
    // A quit does not stop the loop: the events queued behind it are still handled, and the flag
    // stays set.
    closed = closed || outcome.quit;
    if (outcome.resized) FitScreen();
    if (outcome.appState) runtime_.services().SetAppState(*outcome.appState);
  }
  if (closed) return false;
  // A positive length: the runtime takes a negative one as "headless".
  runtime_.RunFrame(realDelta > 0 ? realDelta : 1e-6);
  return true;
}

}  // namespace squadfire
