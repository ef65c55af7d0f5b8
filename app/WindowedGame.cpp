// The window loop and the screenshot runner. The window loop measures real time itself, hands
// each frame's length to its window session and holds the game's frame rate.
#include "app/WindowedGame.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "app/CommandLine.h"
#include "app/Scenario.h"
#include "app/WindowSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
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
  std::unique_ptr<WindowSession> session = WindowSession::Open(runtime, options);
  if (!session) return std::nullopt;

  auto last = std::chrono::steady_clock::now();
  while (!runtime.quitRequested()) {
    const auto frameStart = std::chrono::steady_clock::now();
    const double delta = std::chrono::duration<double>(frameStart - last).count();
    last = frameStart;
    if (!session->Frame(delta)) break;
    HoldFrameRate(runtime.clock(), frameStart);
  }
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
  // Every frame is drawn, as the window draws it, so the picture is the last of a film a player
  // would have watched, not a first drawing of a scene the renderer has never seen before.
  runtime.SetRenderHook([&renderer] { renderer.Draw(); });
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
  runtime.SetRenderHook(nullptr);
  const sf::gl::Image image = renderer.Render();
  if (!sf::gl::WritePng(image, commandLine.screenshotPath)) return 1;
  std::printf("squadfire: wrote %s (%dx%d, %s)\n", commandLine.screenshotPath.c_str(), image.width, image.height,
              renderer.glRenderer().c_str());
  return exitCode;
}

}  // namespace squadfire
