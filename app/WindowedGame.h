// The game with pictures: in a desktop window, or rendered off-screen to a PNG.
#pragma once

#include <optional>

namespace sf {
class Runtime;
}

namespace squadfire {

struct CommandLine;
class Scenario;

/// Opens the window and plays until it is closed. Returns the exit code, or nullopt when no
/// window could be opened (the caller then runs headless).
std::optional<int> RunInWindow(sf::Runtime& runtime, const CommandLine& commandLine);

/// Runs headless (the scenario when given, else --frames frames), drawing every frame off-screen
/// as the window would, and writes the last one to the command line's screenshot path. Returns the
/// exit code.
int RunScreenshot(sf::Runtime& runtime, const CommandLine& commandLine, const Scenario* scenario);

}  // namespace squadfire
