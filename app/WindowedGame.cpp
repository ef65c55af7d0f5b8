// The window loop and the screenshot runner. The window loop measures real time itself and hands
// each frame's length to the runtime, which draws through its render hook (phase 7 of the frame),
// so the picture shows the frame's final state before deferred destruction.
#include "app/WindowedGame.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/CommandLine.h"
#include "app/Scenario.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceQueue.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SdlEventTranslator.h"
#include "engine/platform/SdlWindow.h"
#include "engine/platform/Services.h"
#include "engine/render/gl/FrameRenderer.h"
#include "engine/render/gl/Image.h"
#include "engine/render/gl/OffscreenRenderer.h"

namespace squadfire {
namespace {

/// The size asked for with --set screen.width / screen.height, else `fallback`.
int SettingOr(const CommandLine& cl, const char* key, int fallback) {
  auto it = cl.settings.find(key);
  if (it == cl.settings.end()) return fallback;
  try {
    const int value = std::stoi(it->second);
    if (value > 0) return value;
  } catch (...) {
  }
  std::fprintf(stderr, "squadfire: %s=%s is not a size in pixels; using %d\n", key, it->second.c_str(), fallback);
  return fallback;
}

/// What a frame rate of -1 ("the platform's default") means at a desktop window: a phone's 60.
/// Without it a driver that ignores vsync (the offscreen one) spins thousands of frames a second.
constexpr int kDefaultFrameRate = 60;

/// Sleeps off what is left of a frame at the game's target frame rate. When vsync already held
/// the swap for a display refresh, nothing is left to sleep.
void HoldFrameRate(const sf::Clock& clock, std::chrono::steady_clock::time_point frameStart) {
  const int fps = clock.frameRateCap() > 0 ? clock.frameRateCap() : kDefaultFrameRate;
  const auto frame = std::chrono::duration<double>(1.0 / fps);
  const auto spent = std::chrono::steady_clock::now() - frameStart;
  if (spent < frame) std::this_thread::sleep_for(frame - spent);
}

}  // namespace

std::optional<int> RunInWindow(sf::Runtime& runtime, const CommandLine& commandLine) {
  sf::WindowOptions options;
  options.width = SettingOr(commandLine, "screen.width", options.width);
  options.height = SettingOr(commandLine, "screen.height", options.height);
  std::unique_ptr<sf::SdlWindow> window = sf::SdlWindow::Open(options);
  if (!window) return std::nullopt;
  sf::gl::FrameRenderer renderer(runtime);
  if (!renderer.Init()) return std::nullopt;
  sf::Log::Info("window: drawing with " + window->glRenderer());

  auto queue = std::make_shared<sf::QueuedInputSource>();
  runtime.input().SetSource(queue);
  sf::SdlEventTranslator translator(*queue);
  auto fitScreen = [&] {
    translator.SetSizes(window->width(), window->height(), window->pixelWidth(), window->pixelHeight());
    runtime.screen().SetSize(window->pixelWidth(), window->pixelHeight());
  };
  fitScreen();
  runtime.SetRenderHook([&] {
    renderer.Draw(0, window->pixelWidth(), window->pixelHeight());
    window->Swap();
  });

  auto last = std::chrono::steady_clock::now();
  bool closed = false;
  bool keepAwake = false;  // SDL's own default: the screen saver may run
  while (!closed && !runtime.quitRequested()) {
    const auto frameStart = std::chrono::steady_clock::now();
    // The game keeps the screen awake while it plays (its session preload asks for that).
    if (runtime.screen().keepAwake() != keepAwake) {
      keepAwake = runtime.screen().keepAwake();
      if (keepAwake) {
        SDL_DisableScreenSaver();
      } else {
        SDL_EnableScreenSaver();
      }
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
      const sf::SdlEventTranslator::Outcome outcome = translator.Handle(event);
      closed = closed || outcome.quit;
      if (outcome.resized) fitScreen();
      if (outcome.appState) runtime.services().SetAppState(*outcome.appState);
    }
    if (closed) break;
    const auto now = std::chrono::steady_clock::now();
    const double delta = std::chrono::duration<double>(now - last).count();
    last = now;
    // A positive length: the runtime takes a negative one as "headless".
    runtime.RunFrame(delta > 0 ? delta : 1e-6);
    HoldFrameRate(runtime.clock(), frameStart);
  }
  runtime.SetRenderHook(nullptr);
  runtime.input().SetSource(nullptr);
  return 0;
}

int RunScreenshot(sf::Runtime& runtime, const CommandLine& commandLine, const Scenario* scenario) {
  // A phone-sized picture unless the command line sized the screen.
  const int width = SettingOr(commandLine, "screen.width", 540);
  const int height = SettingOr(commandLine, "screen.height", 960);
  runtime.screen().SetSize(width, height);

  // The context comes first: without one there is no point in playing the run.
  sf::gl::OffscreenRenderer renderer(runtime, width, height);
  if (!renderer.ready()) {
    std::fprintf(stderr, "squadfire: no off-screen GL context; cannot take a screenshot\n");
    return 1;
  }
  int exitCode = 0;
  if (scenario != nullptr) {
    const ScenarioResult result = scenario->Run(runtime);
    if (!result.ok) {
      std::fprintf(stderr, "squadfire: scenario failed at %s\n", result.error.c_str());
      exitCode = 1;
    }
  } else {
    runtime.RunFrames(commandLine.frames);
  }
  const sf::gl::Image image = renderer.Render();
  if (!sf::gl::WritePng(image, commandLine.screenshotPath)) return 1;
  std::printf("squadfire: wrote %s (%dx%d, %s)\n", commandLine.screenshotPath.c_str(), image.width, image.height,
              renderer.glRenderer().c_str());
  return exitCode;
}

}  // namespace squadfire
