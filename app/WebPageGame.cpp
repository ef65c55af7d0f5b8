#include "app/WebPageGame.h"

#include <emscripten.h>

#include <array>
#include <cstddef>
#include <memory>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/WindowSession.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/SceneAsset.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Screen.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/platform/web/DataFolder.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/render/gl/FrameRenderer.h"

namespace squadfire {
namespace {

/// Everything the running game needs, kept alive by the browser loop that owns it.
struct PageGame {
  CommandLine commandLine;
  std::unique_ptr<sf::Runtime> runtime;
  std::unique_ptr<WindowSession> session;
  std::unique_ptr<sf::web::PageLifecycle> lifecycle;
  /// The boot steps done so far (kBootSteps); the game's frames run once all are.
  std::size_t booted = 0;
  /// Real time that has passed since the last frame that ran (frames skipped by the cap add up).
  double owed = 0;
  /// Whether the screen is being kept awake (the game asks through Screen::keepAwake).
  bool keepAwake = false;
};

// clang-format off
EM_JS(void, squadfire_no_webgl2, (), {
  if (Module.onNoWebGL2) Module.onNoWebGL2();
});
// clang-format on

/// What is left of a frame at the game's frame-rate cap that is not worth waiting a display
/// refresh for: a 60 Hz cap on a 60 Hz display must not skip every other refresh for a jitter.
constexpr double kCapSlack = 0.002;

/// One browser frame: the game runs a frame when the cap allows it, and ends when it quits.
bool RunPageFrame(PageGame& game, double realDelta) {
  game.owed += realDelta;
  const int cap = game.runtime->clock().frameRateCap();
  if (cap > 0 && game.owed > 0 && game.owed + kCapSlack < 1.0 / cap) return true;
  const double delta = game.owed;
  game.owed = 0;
  if (game.runtime->screen().keepAwake() != game.keepAwake) {
    game.keepAwake = game.runtime->screen().keepAwake();
    sf::web::PageLifecycle::KeepScreenAwake(game.keepAwake);
  }
  if (game.session->Frame(delta) && !game.runtime->quitRequested()) return true;
  EndRun(*game.runtime);
  game.runtime->prefs().Flush();
  sf::web::SaveDataFolder();
  sf::web::PageLifecycle::LeavePage();
  return false;
}

/// One step of the boot; false when the game cannot go on (it has said why).
using BootStep = bool (*)(PageGame& game);

bool MakeRuntime(PageGame& game) {
  game.runtime = std::make_unique<sf::Runtime>(RuntimeOptionsFrom(game.commandLine, kWebAssetRoot));
  game.runtime->trace().Write("boot", {{"seed", game.commandLine.seed}});
  return true;
}

bool Prepare(PageGame& game) {
  PrepareGame(*game.runtime);
  return true;
}

/// The scenes the game's first two frames build, read and checked ahead (the store keeps them), so
/// that those frames only make their objects.
bool ReadFirstScenes(PageGame& game) {
  game.runtime->assets().Load<sf::SceneAsset>(kBootScene);
  game.runtime->assets().Load<sf::SceneAsset>(kPlayScene);
  return true;
}

bool OpenCanvas(PageGame& game) {
  game.session = WindowSession::OpenWindow(*game.runtime, sf::WindowOptions{});
  if (game.session) return true;
  sf::Log::Error("page: no WebGL2 context; the game cannot be drawn");
  squadfire_no_webgl2();
  return false;
}

/// The shaders compile in the browser's GPU process while the page goes on; StartRenderer, a
/// turn later, finds them done instead of waiting for each.
bool StartShaders(PageGame&) {
  sf::gl::FrameRenderer::StartShaders();
  return true;
}

bool StartRenderer(PageGame& game) {
  if (!game.session->StartRenderer()) {
    sf::Log::Error("page: WebGL2 refused the renderer; the game cannot be drawn");
    squadfire_no_webgl2();
    return false;
  }
  sf::Runtime* runtime = game.runtime.get();
  game.lifecycle = std::make_unique<sf::web::PageLifecycle>(runtime->services(), game.session->input(),
                                                            [runtime] { runtime->prefs().Flush(); });
  return true;
}

/// The page's boot, one step per browser frame: a phone's browser spends tens of milliseconds on
/// each (the GL context, the shaders), and the page answers touches and paints in between. The
/// game's first frame (which builds its first scene) follows them. The desktop runs the same work
/// back to back (main.cpp, WindowSession::Open) and reads its scenes in the frames that build them
/// (reading ahead writes no trace line: the trace's boot is the same).
constexpr std::array<BootStep, 6> kBootSteps = {MakeRuntime,  Prepare,         OpenCanvas,
                                                StartShaders, ReadFirstScenes, StartRenderer};

/// One browser frame of the page: the next boot step while the boot lasts, then the game's.
bool RunPageTurn(PageGame& game, double realDelta) {
  if (game.booted < kBootSteps.size()) return kBootSteps[game.booted++](game);
  // The boot's turns are no time of the game's: its first frame is as long as the desktop's.
  if (game.booted == kBootSteps.size()) {
    ++game.booted;
    realDelta = 0;
  }
  return RunPageFrame(game, realDelta);
}

}  // namespace

void StartWebPageGame(const CommandLine& commandLine) {
  sf::web::LoadDataFolder(kWebDataDir, [commandLine] {
    auto game = std::make_shared<PageGame>();
    game->commandLine = commandLine;
    game->commandLine.headless = false;
    game->commandLine.dataDir = kWebDataDir;
    ChooseSeed(game->commandLine);
    sf::web::RunBrowserFrames([game](double realDelta) { return RunPageTurn(*game, realDelta); });
  });
}

}  // namespace squadfire
