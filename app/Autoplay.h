// Autoplay: a driver that plays the headless game with one finger, as a person would, reading only
// what a player sees (the screens shown and the objects on the road).
#pragma once

namespace sf {
class Runtime;
}

namespace squadfire {

struct CommandLine;

/// Plays the game on `runtime` (prepared, headless) as the command line asks (--levels, --frames);
/// prints the level lines and the summary. Returns the exit code.
int RunAutoplay(sf::Runtime& runtime, const CommandLine& commandLine);

}  // namespace squadfire
