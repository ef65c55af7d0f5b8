// Scenario steps shared by the tests that play the whole game headless.
#pragma once

namespace squadfire::test {

/// Boots to the main menu and lets the first rewarded ad load and the remote settings be read.
inline constexpr const char* kToMenu = "wait-state MENU 20\nwait-real 0.5\n";

/// Takes a new profile from boot into play: PLAY, then the first-run tutorial closed; the level
/// runs from here.
inline constexpr const char* kIntoPlay =
    "wait-state MENU 20\n"
    "tap Canvas/MainMenu/Play\n"
    "frames 3\n"
    "expect-state INGAME\n"
    "tap Canvas/Gameplay/Tutorial/Close\n"
    "frames 2\n";

}  // namespace squadfire::test
