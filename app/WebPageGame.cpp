#include "app/WebPageGame.h"

#include <emscripten.h>

#include <memory>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/WindowSession.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Screen.h"
#include "engine/platform/web/BrowserLoop.h"
#include "engine/platform/web/DataFolder.h"
#include "engine/platform/web/PageLifecycle.h"
#include "engine/prefs/PrefsStore.h"

namespace squadfire {
namespace {

/// Everything the running game needs, kept alive by the browser loop that owns it.
struct PageGame {
  std::unique_ptr<sf::Runtime> runtime;
  std::unique_ptr<WindowSession> session;
  std::unique_ptr<sf::web::PageLifecycle> lifecycle;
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

void BootPageGame(CommandLine commandLine) {
  commandLine.headless = false;
  commandLine.dataDir = kWebDataDir;
  ChooseSeed(commandLine);
  auto game = std::make_shared<PageGame>();
  game->runtime = std::make_unique<sf::Runtime>(RuntimeOptionsFrom(commandLine, kWebAssetRoot));
  game->runtime->trace().Write("boot", {{"seed", commandLine.seed}});
  PrepareGame(*game->runtime);

  game->session = WindowSession::Open(*game->runtime, sf::WindowOptions{});
  if (!game->session) {
    sf::Log::Error("page: no WebGL2 context; the game cannot be drawn");
    squadfire_no_webgl2();
    return;
  }
  sf::Runtime* runtime = game->runtime.get();
  game->lifecycle = std::make_unique<sf::web::PageLifecycle>(runtime->services(), game->session->input(),
                                                             [runtime] { runtime->prefs().Flush(); });
  sf::web::RunBrowserFrames([game](double realDelta) { return RunPageFrame(*game, realDelta); });
}

}  // namespace

void StartWebPageGame(const CommandLine& commandLine) {
  sf::web::LoadDataFolder(kWebDataDir, [commandLine] { BootPageGame(commandLine); });
}

}  // namespace squadfire
