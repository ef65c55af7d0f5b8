/*
 * Carries a parsed command line through a run: the seed is chosen, the script loaded, the
 * runtime's options derived, the headless run played and the run closed. ChooseSeed has to come
 * before RuntimeOptionsFrom, which copies the seed. The exit code of RunHeadless can be handed to
 * EndRun, which may turn a 0 into a 1 but leaves other codes alone.
 */
#include "app/GameRun.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "app/Scenario.h"
#include "app/WindowedGame.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefsStore.h"

namespace squadfire {

void ChooseSeed(CommandLine& commandLine) {
  if (!commandLine.headless && !commandLine.seedGiven) {
    commandLine.seed = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
  }
}

// Naming no scenario counts as success, so after a true result the caller looks at whether
// `scenario` holds a value.
bool LoadScenario(const CommandLine& commandLine, std::optional<Scenario>& scenario) {
  if (commandLine.scenarioPath.empty()) return true;
  std::string error;
  scenario = Scenario::Load(commandLine.scenarioPath, error);
  if (!scenario) std::fprintf(stderr, "squadfire: %s\n", error.c_str());
  return scenario.has_value();
}

sf::RuntimeOptions RuntimeOptionsFrom(const CommandLine& commandLine, const std::filesystem::path& assetRoot) {
  sf::RuntimeOptions options;
  options.headless = commandLine.headless;
  options.dataDir = commandLine.dataDir;
  options.assetRoot = assetRoot;
  options.tracePath = commandLine.tracePath;
  options.seed = commandLine.seed;
  options.settings = commandLine.settings;
  // emplace does not overwrite, so an audio.backend given with --set wins over this default.
  if (!commandLine.headless) options.settings.emplace("audio.backend", "sdl");
  // Only scenario steps and the autoplay driver read the trace back: a scenario's checks look at
  // every line so far, the driver follows the latest ones. Other runs keep none in memory.
  if (!commandLine.scenarioPath.empty()) {
    options.traceKeptLines = sf::Trace::kAllLines;
  } else if (commandLine.autoplay) {
    options.traceKeptLines = kAutoplayTraceWindow;
  } else {
    options.traceKeptLines = 0;
  }
  return options;
}

// The order of the tests is the precedence: a screenshot wins over autoplay, and autoplay over a
// scenario, which is then not run. The screenshot run gets the scenario passed on.
int RunHeadless(sf::Runtime& runtime, const CommandLine& commandLine, const Scenario* scenario) {
  int exitCode = 0;
  if (!commandLine.screenshotPath.empty()) {
    exitCode = RunScreenshot(runtime, commandLine, scenario);
  } else if (commandLine.autoplay) {
    exitCode = RunAutoplay(runtime, commandLine);
  } else if (scenario != nullptr) {
    const ScenarioResult result = scenario->Run(runtime);
    if (result.ok) {
      std::printf("squadfire: scenario passed (%d steps)\n", result.stepsRun);
    } else {
      std::fprintf(stderr, "squadfire: scenario failed at %s\n", result.error.c_str());
      exitCode = 1;
    }
  } else {
    runtime.RunFrames(commandLine.frames);
  }
  return exitCode;
}

int EndRun(sf::Runtime& runtime, int exitCode) {
  sf::PrefsStore& prefs = runtime.prefs();
  // Flushing comes before failedWrites is read, so a failure of this last write counts too.
  if (prefs.HasUnsavedChanges()) prefs.Flush();
  if (prefs.failedWrites() > 0) {
    std::fprintf(stderr,
                 "squadfire: the profile could not be written (%d writes of %s failed); the file holds the last "
                 "profile written whole\n",
                 prefs.failedWrites(), prefs.file().string().c_str());
    if (exitCode == 0) exitCode = 1;
  }
  // Written before Close, so that the line still reaches the file.
  runtime.trace().Write("quit");
  std::printf("squadfire: ran %llu frames, %.2f s of game time\n",
              static_cast<unsigned long long>(runtime.clock().frame()), runtime.clock().time());
  if (!runtime.trace().Close()) {
    std::fprintf(stderr, "squadfire: the trace file could not be written whole\n");
    if (exitCode == 0) exitCode = 1;
  }
  return exitCode;
}

}  // namespace squadfire
