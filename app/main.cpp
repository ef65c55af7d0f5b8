// squadfire: the game's executable. With a display it opens the window; headless (no display, or
// --headless) it runs on virtual time: a number of frames, a scenario script, or the autoplay
// driver; --screenshot renders the end of a headless run to a PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/AssetRoot.h"
#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/Scenario.h"
#include "app/StageCheck.h"
#include "app/WindowedGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/DataFolderLock.h"
#include "game/core/Vesk.h"

namespace {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv) {
  squadfire::CommandLine cl;
  if (auto code = squadfire::ParseCommandLine(argc, argv, cl)) return *code;
  squadfire::Vesk::isDebugBuild = cl.debugLog;

  // Screenshots and autoplay run on virtual time, as headless runs do.
  if (!cl.screenshotPath.empty() || cl.autoplay || cl.checkStages) cl.headless = true;
  if (!cl.headless && !DisplayAvailable()) {
    std::fprintf(stderr, "squadfire: no display; running headless\n");
    cl.headless = true;
  }

  std::optional<squadfire::Scenario> scenario;
  if (!squadfire::LoadScenario(cl, scenario)) return 2;

  const squadfire::AssetRootSearch assets = squadfire::FindAssetRoot(cl.assetRoot, argv[0]);
  if (!assets.root) {
    std::string tried;
    for (const auto& folder : assets.tried) tried += (tried.empty() ? "" : ", ") + folder.string();
    std::fprintf(stderr,
                 "squadfire: no assets: the boot scene %s.scene is in none of %s; name the folder with --assets\n",
                 squadfire::kBootScene, tried.c_str());
    return 1;
  }

  squadfire::ChooseSeed(cl);
  sf::RuntimeOptions options = squadfire::RuntimeOptionsFrom(cl, *assets.root);
  // Held until the run ends: a second game on this folder would overwrite this one's progress.
  const sf::DataFolderLock lock(options.dataDir);
  if (!lock.held()) {
    std::fprintf(stderr, "squadfire: %s\n", lock.problem().c_str());
    return 1;
  }

  sf::Runtime runtime(options);
  runtime.trace().Write("boot", {{"seed", cl.seed}});
  squadfire::PrepareGame(runtime);
  if (cl.checkStages) return squadfire::CheckStages(runtime, squadfire::ShippedStages(), stdout);

  std::optional<int> windowExit;
  if (!cl.headless) {
    windowExit = squadfire::RunInWindow(runtime, cl);
    if (!windowExit) std::fprintf(stderr, "squadfire: no window could be opened; running headless\n");
  }
  const int exitCode = windowExit ? *windowExit : squadfire::RunHeadless(runtime, cl, scenario ? &*scenario : nullptr);
  return squadfire::EndRun(runtime, exitCode);
}
