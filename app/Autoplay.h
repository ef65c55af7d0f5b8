// Autoplay: a driver that plays the headless game with one finger, as a person would, reading only
// what a player sees (the screens shown and the objects on the road), and the report of the
// levels it played. Main thread; the runtime must be prepared (PrepareGame) and headless.
#pragma once

#include <cstddef>
#include <cstdio>
#include <vector>

#include "app/AutoplaySkill.h"
#include "app/LevelReport.h"

namespace sf {
class Runtime;
}

namespace squadfire {

struct CommandLine;

/// What an autoplay run did.
struct AutoplayOutcome {
  /// 0: done; 1: the levels asked for did not finish within the frame limit.
  int exitCode = 0;
  std::vector<LevelResult> levels;
  ProfileSummary summary;
};

/// Trace lines an autoplay run keeps in memory: the driver reads them every frame, so the window
/// only has to hold one frame's lines.
inline constexpr std::size_t kAutoplayTraceWindow = 4096;

/// Game frames allowed for each level asked for (20 minutes of game time at 60 frames a second).
inline constexpr int kFramesPerLevel = 20 * 60 * 60;

/// Plays until `levels` levels have finished and been paid out (0: for `frames` frames), writing
/// one line per finished level and the profile's summary to `out`. A finished level whose payout
/// has not come 30 s later is written with the coins paid so far. Fails (exit code 1, the reason
/// on stderr) when the levels have not finished within `frameLimit` frames (0: kFramesPerLevel per
/// level plus a minute for the boot), or when the driver has stood 120 s on one screen without
/// anything it did moving the game on.
/// `skill` is how the driver plays.
AutoplayOutcome PlayLevels(sf::Runtime& runtime, int levels, int frames, std::FILE* out, long long frameLimit = 0,
                           AutoplaySkill skill = AutoplaySkill::Best);

/// Plays the game on `runtime` (prepared, headless) as the command line asks (--levels, --frames);
/// prints the level lines and the summary. Returns the exit code.
int RunAutoplay(sf::Runtime& runtime, const CommandLine& commandLine);

}  // namespace squadfire
