// Scenario: a small text script that plays the headless game the way a tester would, one step per
// line, and checks what the trace shows. Blank lines and lines starting with '#' are skipped.
//
//   wait 1.5                 run until 1.5 s of game time have passed
//   wait-real 2              run until 2 s of real time have passed (also at time scale 0)
//   frames 30                run 30 frames
//   tap Canvas/MainMenu/Play tap the middle of the widget at that path in the scene hierarchy
//   press 540 300            put the finger down at screen pixels (x, y), origin bottom-left
//   move 700 300 [FRAMES]    move the finger there, over FRAMES frames (default 1)
//   drag 200 0 [FRAMES]      move the finger by (dx, dy) over FRAMES frames (default 10)
//   release                  lift the finger
//   back                     press the back key
//   timescale 0              set the game's time scale
//   expect-state MENU        the last screen state switched to is MENU
//   wait-state WIN [30]      run until the screen state is WIN, failing after 30 s of real time
//   expect-event level_loaded level=1 stage=1
//                            some trace line so far has that event and those field values
//   expect-count ad 1 format=app_open action=opened
//                            exactly that many trace lines so far have that event and values
//   expect-text Canvas/MainMenu/Coins/Amount 100
//                            the widget's text (its own, or the one text below it: a button's
//                            label) reads exactly the rest of the line, markup included
//   wait-text PATH TEXT      run until that widget's text reads TEXT, failing after 30 s of real
//                            time
//   expect-position Squad/Player 0 0 12.5 0.1
//                            the object's world position is x y z, each within the tolerance
//   expect-rect Canvas/MainMenu/Play 170 80 200 90 2
//                            the widget's rectangle on the screen, in pixels with the origin
//                            bottom-left (left, bottom, width, height), is that, each within the
//                            tolerance
//   expect-shown PATH        the object is shown, with all its parents
//   expect-hidden PATH       the object is hidden (itself or by a parent)
//   background, foreground   the app goes to the background / comes back (one frame runs)
//   clock +30m               move the device clock (s, m, h or d; "-" moves it back), or set it:
//   clock 2026-12-25T09:00:00  (local time); a "clock" {local} trace line, then one frame runs
//   send AdNetworkController RequestAndLoadAppOpenAd
//                            send the object at that path the named message (no argument)
//   log any text             print the text
//
// A failed step stops the run; the error names its line and text.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Runtime;
}

namespace squadfire {

struct ScenarioStep {
  int line = 0;
  std::string text;
  std::string verb;
  std::vector<std::string> args;
};

struct ScenarioResult {
  bool ok = true;
  int stepsRun = 0;
  std::string error;  // "line 4 (tap Canvas/Play): ..." when !ok
};

class Scenario {
 public:
  /// Parses a script; nullopt with `error` naming the bad line.
  static std::optional<Scenario> Parse(std::string_view text, std::string& error);
  /// Reads and parses a script file.
  static std::optional<Scenario> Load(const std::filesystem::path& file, std::string& error);

  /// Plays every step on `runtime`, which must run headless.
  ScenarioResult Run(sf::Runtime& runtime) const;

  const std::vector<ScenarioStep>& steps() const { return steps_; }

 private:
  std::vector<ScenarioStep> steps_;
};

}  // namespace squadfire
