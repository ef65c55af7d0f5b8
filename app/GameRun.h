// What a run of the command line does, shared by the desktop executable and the web build's
// command-line runs (node): the runtime's options from the command line, and the headless runs
// (a screenshot, the autoplay driver, a scenario script, or a number of frames) and their end.
#pragma once

#include <filesystem>
#include <optional>

#include "engine/core/Runtime.h"

namespace squadfire {

struct CommandLine;
class Scenario;

/// A window run without --seed takes its seed from the clock, so each game a player starts is a
/// new one; headless runs keep theirs (seed 1 by default), so they repeat exactly.
void ChooseSeed(CommandLine& commandLine);

/// Reads the scenario script the command line names into `scenario` (none named: left empty).
/// Returns false, having said why on stderr, when the script cannot be read.
bool LoadScenario(const CommandLine& commandLine, std::optional<Scenario>& scenario);

/// The runtime options the command line asks for, with assets from `assetRoot`. A window's run
/// hears the game; headless runs record sounds only.
sf::RuntimeOptions RuntimeOptionsFrom(const CommandLine& commandLine, const std::filesystem::path& assetRoot);

/// Plays the headless run the command line asks for on a prepared runtime: a screenshot, the
/// autoplay driver, `scenario` when given, else --frames frames. Returns the exit code.
int RunHeadless(sf::Runtime& runtime, const CommandLine& commandLine, const Scenario* scenario);

/// Ends a run: the quit trace line, the trace file closed and the closing summary (frames run,
/// game time). Unsaved preferences are flushed first. Returns `exitCode`, or 1 when the trace file
/// could not be written whole or any write of the preferences file failed during the run.
int EndRun(sf::Runtime& runtime, int exitCode = 0);

}  // namespace squadfire
