// squadfire: the game's executable. With a display it opens the window; headless (no display, or
// --headless) it runs on virtual time: a number of frames, a scenario script, or the autoplay
// driver; --screenshot renders the end of a headless run to a PNG.
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/Scenario.h"
#include "app/StageCheck.h"
#include "app/WindowedGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "game/core/Vesk.h"

namespace {

bool DisplayAvailable() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

std::filesystem::path DefaultAssetRoot(const char* argv0) {
  // Next to the program when installed, else the source tree's assets (running from build/...).
  std::error_code ec;
  const auto exe = std::filesystem::weakly_canonical(argv0, ec).parent_path();
  for (auto dir = exe; !dir.empty(); dir = dir.parent_path()) {
    // A folder that merely has the name (a build folder of that name) is not taken.
    if (std::filesystem::is_regular_file(dir / "assets" / (std::string(squadfire::kBootScene) + ".scene"))) {
      return dir / "assets";
    }
    if (dir == dir.root_path()) break;
  }
  return "assets";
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

  squadfire::ChooseSeed(cl);
  sf::RuntimeOptions options = squadfire::RuntimeOptionsFrom(
      cl, cl.assetRoot.empty() ? DefaultAssetRoot(argv[0]) : std::filesystem::path(cl.assetRoot));
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);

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
