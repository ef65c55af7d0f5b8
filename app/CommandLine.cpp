/*
 * Turns argv into a filled CommandLine. Options are bound to fields of the struct, so an option
 * left out keeps its field's default, and one parse call writes them. Whether a seed was given and
 * the settings map have no option bound to them and are filled in afterwards. When a code is
 * returned, the struct may be only partly filled.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <iostream>

#include "engine/platform/SettingNames.h"

namespace squadfire {

std::optional<int> ParseCommandLine(int argc, char** argv, CommandLine& out) {
  CLI::App app{"Squadfire: steer a squad down the road, grow it through gates, take the enemy base."};
  app.add_flag("--headless", out.headless,
               "Run without a window on virtual time (1/60 s per frame), as fast as the machine allows. "
               "Also chosen when no display is available.");
  app.add_option("--frames", out.frames, "Headless: number of frames to run (default 600, 10 s of game time).")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--data-dir", out.dataDir,
                 "Folder of the player's saved data: preferences, analytics, notifications (default ./data).");
  app.add_option("--assets", out.assetRoot, "Folder of the game's assets (default: the assets next to the program).");
  app.add_option("--trace", out.tracePath,
                 "Write the JSON-lines trace of everything a player would notice to this file.");
  // The option's handle is kept because the value alone cannot tell: "--seed 1" leaves the same 1
  // as the default does.
  CLI::Option* seed = app.add_option(
      "--seed", out.seed,
      "Seed of the game's random numbers; the same seed repeats a run (default: 1 headless, the clock in a window).");
  app.add_option("--scenario,--script", out.scenarioPath,
                 "Headless: play this scenario script (see README, \"Scenario scripts\") instead of a number of "
                 "frames; exits 1 naming the step that failed.");
  app.add_flag("--autoplay", out.autoplay,
               "Headless: let a driver play with one finger, as a person would (presses play, steers through gates, "
               "takes the next screens).");
  app.add_option("--levels", out.levels,
                 "With --autoplay: play this many levels, print one line per level and the profile's summary, "
                 "then exit.")
      ->check(CLI::NonNegativeNumber);
  // These names must match the ones ParseAutoplaySkill accepts; a name added in one place alone is
  // refused here or gives nullopt there.
  app.add_option(
         "--autoplay-skill", out.autoplaySkill,
         "With --autoplay: \"best\" (default) takes the better panel, every captive group and steers clear "
         "of barriers; \"casual\" plays as a new player does, picking panels at random half the time and "
         "reacting late; \"worst\" plays like best but takes the panel that leaves the smaller squad; \"blind\" "
         "presses play and never steers.")
      ->check(CLI::IsMember({"best", "casual", "worst", "blind"}));
  app.add_flag("--check-stages", out.checkStages,
               "Check every stage file (Stage1..50, TestStage) for faults: a missing road, finish or base, a gate "
               "without two panels, items overlapping or off the road, groups out of reach, a row of barriers closing "
               "the road. Exits 1 on any fault.");
  app.add_option("--screenshot", out.screenshotPath,
                 "Run --frames frames (or the --script) with no display, drawing every frame off-screen as a window "
                 "would, and write the last frame to this PNG.");
  app.add_flag("--debug-log", out.debugLog, "Print the game's debug log (information and warnings).");
  // CLI11 keeps a reference to this list and fills it during parse, so it has to live until then.
  std::vector<std::string> sets;
  app.add_option("--set", sets,
                 "Engine setting NAME=VALUE, repeatable (ads.fill_rate=0.5, ads.latency=1, ads.viewer=close_early, "
                 "ads.unit.app_open=my-unit, clock.start=2026-12-25T09:00:00, screen.width=1080, "
                 "screen.height=1920, audio.backend=sdl); see README, \"Settings\".")
      ->type_name("NAME=VALUE");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives here as an exception too; exit prints the help or the error and returns 0 for
    // help, non-zero for a bad option.
    return app.exit(e);
  }
  out.seedGiven = seed->count() > 0;
  for (const auto& v : sets) {
    // The first '=' splits, so a value may hold more of them: "a=b=c" is name a, value b=c. A name
    // is required ("=5" is refused), but "a=" passes this test with an empty value.
    const auto eq = v.find('=');
    if (eq == std::string::npos || eq == 0) {
      std::cerr << "--set takes NAME=VALUE, not \"" << v << "\"\n";
      return 2;
    }
    const std::string name = v.substr(0, eq);
    if (!sf::IsSettingName(name)) {
      std::string known;
      for (const std::string& n : sf::SettingNames()) known += (known.empty() ? "" : ", ") + n;
      std::cerr << "squadfire: unknown setting \"" << name << "\" (--set " << v << "); the settings are " << known
                << "\n";
      return 1;
    }
    // Assignment lets the last of repeated settings win: screen.width=720 followed by
    // screen.width=1080 leaves 1080.
    out.settings[name] = v.substr(eq + 1);
  }
  return std::nullopt;
}

}  // namespace squadfire
