// squadfire for the web build. In a browser page it plays the game on the page (WebPageGame),
// with the options the page's address gives (web/page.js turns them into arguments).
// Under node it is the command-line program: the same options as the desktop executable, always
// headless (no screenshots: node has no GL), with the host's files at their own paths
// (engine/platform/web/DataFolder.h).
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "app/CommandLine.h"
#include "app/GameBoot.h"
#include "app/GameRun.h"
#include "app/Scenario.h"
#include "app/WebPageGame.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/web/DataFolder.h"
#include "game/core/Vesk.h"

namespace {

int RunCommandLine(int argc, char** argv) {
  squadfire::CommandLine cl;
  if (auto code = squadfire::ParseCommandLine(argc, argv, cl)) return *code;
  squadfire::Vesk::isDebugBuild = cl.debugLog;
  if (!cl.screenshotPath.empty()) {
    std::fprintf(stderr, "squadfire: no screenshots under node (no GL); use the desktop build\n");
    return 2;
  }
  cl.headless = true;
  std::optional<squadfire::Scenario> scenario;
  if (!squadfire::LoadScenario(cl, scenario)) return 2;
  sf::RuntimeOptions options = squadfire::RuntimeOptionsFrom(
      cl, cl.assetRoot.empty() ? std::filesystem::path(squadfire::kWebAssetRoot) : std::filesystem::path(cl.assetRoot));
  std::error_code ec;
  std::filesystem::create_directories(options.dataDir, ec);

  sf::Runtime runtime(options);
  runtime.trace().Write("boot", {{"seed", cl.seed}});
  squadfire::PrepareGame(runtime);
  const int exitCode = squadfire::RunHeadless(runtime, cl, scenario ? &*scenario : nullptr);
  return squadfire::EndRun(runtime, exitCode);
}

}  // namespace

int main(int argc, char** argv) {
  if (sf::web::InBrowser()) {
    squadfire::CommandLine cl;
    if (squadfire::ParseCommandLine(argc, argv, cl)) {
      std::fprintf(stderr, "[warning] page: the address's options are not understood; playing without them\n");
      cl = squadfire::CommandLine{};
    }
    squadfire::Vesk::isDebugBuild = cl.debugLog;
    squadfire::StartWebPageGame(cl);
    return 0;
  }
  int exitCode = 0;
  sf::web::LoadDataFolder("", [&] { exitCode = RunCommandLine(argc, argv); });
  // The page's runtime stays alive after main returns; a command-line run ends the process.
  emscripten_force_exit(exitCode);
  return exitCode;
}
