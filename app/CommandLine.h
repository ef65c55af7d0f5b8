// The squadfire command line: what a run should do, parsed from argv.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace squadfire {

struct CommandLine {
  bool headless = false;
  int frames = 600;
  std::string dataDir = "data";
  std::string assetRoot;  // empty: the installed assets folder
  std::string tracePath;
  std::uint64_t seed = 1;
  /// Whether --seed was given (a window run without it seeds from the clock).
  bool seedGiven = false;
  std::string scenarioPath;
  bool debugLog = false;
  /// Headless: a driver plays the game through the pointer, as a person would.
  bool autoplay = false;
  /// With autoplay: the number of levels to play before exiting (0: run --frames frames).
  int levels = 0;
  /// With autoplay: how the driver plays ("best" or "casual", see AutoplaySkill.h).
  std::string autoplaySkill = "best";
  /// Check every stage file for faults, print them and exit (non-zero on any fault).
  bool checkStages = false;
  /// Render the game off-screen to this PNG after the run instead of opening a window.
  std::string screenshotPath;
  std::map<std::string, std::string> settings;
};

/// Parses argv. Returns the exit code to leave with when the program should not run on
/// (--help, a bad option, or a --set of a setting no module reads, after printing why); nullopt to go
/// on.
std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out);

}  // namespace squadfire
