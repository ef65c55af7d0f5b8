// The autoplay driver playing the real game headless, with the test stage as level 1: it wins
// through the "+10" panel, the x2 side of the next gate and the captives, and moves the game on
// only through the pointer.
#include "app/Autoplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/AutoplayDriver.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

// Plays the game headless and judges each run by what it leaves behind: trace events, the printed
// summary and the AutoplayOutcome. Tests use PlayLevels for a run from start to end, or step an
// AutoplayDriver themselves when they need to stop at a certain point or look between frames. The
// fixture makes TestStage the first level in its constructor, before a test builds its
// HeadlessGame from those assets. The soldier counts of the "squad" events, in order, show which
// panels a player took.
struct AutoplayRun : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so no saved profile carries over from one test
  // to the next.
  sf::test::TempFolder data{"autoplay"};
  test::AssetCopy assets;
  AutoplayRun() { assets.PlayFirst("TestStage"); }

  static std::vector<int> SoldierCounts(const sf::Trace& trace) {
    std::vector<int> out;
    for (auto& l : trace.Events("squad")) out.push_back(l["soldiers"].get<int>());
    return out;
  }
  // Runs the driver until the first level has finished (or `limit` frames).
  static void PlayUntilFinished(HeadlessGame& game, AutoplayDriver& driver, int limit = 60 * 300) {
    // The default limit is 18000 frames, five minutes at 60 a second. Running out of frames is not
    // reported, so the caller has to check for the event itself.
    for (int i = 0; i < limit && game.trace().Events("level_finished").empty(); ++i) driver.RunFrame();
  }
};

// Rewinds because the writer left the position at the end. The character is kept as an int so that
// EOF stays distinct from a 0xFF byte.
std::string ReadAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST_F(AutoplayRun, WinsTheFirstLevelThroughTheBestPanelsAndTheCaptives) {
  HeadlessGame game(data.path(), assets);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const AutoplayOutcome outcome = PlayLevels(game.runtime(), 1, 0, out);
  // Has to come before fclose, which deletes a temporary file.
  const std::string printed = ReadAll(out);
  std::fclose(out);

  EXPECT_EQ(outcome.exitCode, 0) << printed;
  const auto finished = game.trace().Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], true);
  EXPECT_EQ(finished[0]["level"], 1);

  const std::vector<int> counts = SoldierCounts(game.trace());
  auto at = [&](int n) { return std::find(counts.begin(), counts.end(), n); };
  // The counts can be worked out by hand: an empty squad plus 10 is 10, x2 makes (10 + 1) * 2 - 1
  // = 21, and ten captives make 31.
  ASSERT_NE(at(10), counts.end()) << "the +10 panel";
  ASSERT_NE(at(21), counts.end()) << "the x2 side of the gate (the +10 side would give 20)";
  ASSERT_NE(at(31), counts.end()) << "the ten captives";
  EXPECT_EQ(*(at(10) + 1), 21) << "straight from the panel's 10 to the gate's 21, not the weaker side's 20";
  // These are iterators into one vector, so comparing them compares the order of the events.
  EXPECT_TRUE(at(10) < at(21) && at(21) < at(31));

  ASSERT_EQ(outcome.levels.size(), 1u);
  EXPECT_TRUE(outcome.levels[0].win);
  EXPECT_EQ(outcome.levels[0].stage, 1);
  EXPECT_GT(outcome.levels[0].squad, 0);
  // rfind with position 0 tests only the start of the text, so this is a "starts with" check.
  EXPECT_EQ(printed.rfind("level 1  stage 1  win   squad ", 0), 0u) << printed;
  EXPECT_NE(printed.find("\nprofile  level 2  money "), std::string::npos) << printed;
  EXPECT_NE(printed.find("wins 1 of 1\n"), std::string::npos) << printed;
}

TEST_F(AutoplayRun, ARunThatCannotFinishItsLevelsInTimeFailsWithTheSummary) {
  HeadlessGame game(data.path(), assets);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  // 300 frames are five seconds of play, too few to finish the level.
  const AutoplayOutcome outcome = PlayLevels(game.runtime(), 1, 0, out, /*frameLimit=*/300);
  const std::string printed = ReadAll(out);
  std::fclose(out);
  EXPECT_EQ(outcome.exitCode, 1);
  EXPECT_TRUE(outcome.levels.empty());
  // The whole output is compared, so a line for the unfinished level would fail the test. The
  // profile is still a new one, and the wins are counted out of levels finished, not the one asked
  // for.
  EXPECT_EQ(printed, "profile  level 1  money 100  upgrades ally 1 hp 1 coin 1  wins 0 of 0\n");
}

TEST_F(AutoplayRun, MovesTheGameOnOnlyByTapping) {
  HeadlessGame game(data.path(), assets);
  AutoplayDriver driver(game.runtime());
  PlayUntilFinished(game, driver);
  ASSERT_FALSE(game.trace().Events("level_finished").empty());

  // Every tap clicked a button, every click was a tap, and the screens changed only after clicks.
  const auto clicks = game.trace().Events("click");
  // A tap that hit no button would make the taps outnumber the clicks; a click made without the
  // pointer would do the reverse.
  EXPECT_EQ(static_cast<int>(clicks.size()), driver.taps());
  std::vector<std::string> widgets;
  for (auto& c : clicks) widgets.push_back(c["widget"].get<std::string>());
  EXPECT_EQ(widgets, (std::vector<std::string>{"Canvas/MainMenu/Play", "Canvas/Gameplay/Tutorial/Close"}));
  const auto ingame = game.trace().Events("state");
  ASSERT_GE(ingame.size(), 2u);
  EXPECT_EQ(ingame[1]["state"], "INGAME");
  EXPECT_GE(ingame[1]["frame"].get<int>(), clicks[0]["frame"].get<int>());
  // The driver stopped at the finish and the clicks above include none on a reward, so the money
  // must be untouched.
  for (auto& p : game.trace().Events("profile")) {
    EXPECT_NE(p["key"], "money") << "no coins change before the reward is taken";
  }
}

TEST_F(AutoplayRun, SpendsItsRewardOnAnUpgradeBeforeTheNextLevel) {
  HeadlessGame game(data.path(), assets);
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const AutoplayOutcome outcome = PlayLevels(game.runtime(), 2, 0, out);
  std::fclose(out);
  ASSERT_EQ(outcome.levels.size(), 2u);

  // A new profile cannot afford an upgrade (100 coins, price 250); the first win pays enough for one.
  std::vector<std::string> widgets;
  for (auto& c : game.trace().Events("click")) widgets.push_back(c["widget"].get<std::string>());
  const auto first = std::find(widgets.begin(), widgets.end(), "Canvas/MainMenu/Play");
  // The two Play clicks divide the list into what was tapped before the first level and what was
  // tapped between the levels. Searching from first + 1 avoids finding the same click again.
  const auto second = std::find(first + 1, widgets.end(), "Canvas/MainMenu/Play");
  ASSERT_NE(second, widgets.end());
  EXPECT_EQ(std::count(widgets.begin(), first, "Canvas/MainMenu/Upgrades/Ally"), 0);
  EXPECT_EQ(std::count(first, second, "Canvas/MainMenu/Upgrades/Ally"), 1) << "the first upgrade in turn, once";
  bool upgraded = false;
  // An upgrade starts at 1 in a new profile, so 2 is exactly one purchase.
  for (auto& p : game.trace().Events("profile")) upgraded |= p["key"] == "upgradeAlly" && p["value"] == 2;
  EXPECT_TRUE(upgraded);
}

// The casual player makes its own choices, from the run's seed: the same seed plays the level the
// same way, to the frame.
TEST_F(AutoplayRun, ACasualRunRepeatsExactlyWithItsSeed) {
  // Each call gets its own folder, since a profile saved by one run would change how the next
  // begins. The checks inside are EXPECT because ASSERT returns no value and cannot be used in a
  // lambda that returns one.
  auto play = [&](std::uint64_t seed) {
    sf::test::TempFolder folder{"autoplay-casual"};
    HeadlessGame game(folder.path(), assets, seed);
    std::FILE* out = std::tmpfile();
    const AutoplayOutcome outcome = PlayLevels(game.runtime(), 1, 0, out, 0, AutoplaySkill::Casual);
    std::fclose(out);
    EXPECT_EQ(outcome.exitCode, 0);
    std::vector<std::string> lines;
    // Whole events are compared as text, so a difference in any of their fields counts, not just
    // in the number of soldiers.
    for (auto& l : game.trace().Events("squad")) lines.push_back(l.dump());
    for (auto& l : game.trace().Events("level_finished")) lines.push_back(l.dump());
    return lines;
  };
  const std::vector<std::string> first = play(5);
  // Two runs that recorded nothing would also compare equal.
  ASSERT_FALSE(first.empty());
  EXPECT_EQ(play(5), first);
}

// The player who chooses badly takes the "+10" side of the test stage's gate (20, not 21) and
// still steers round the wall; the blind one never puts its finger on the road, so the leader
// runs the centre line into the wall.
TEST_F(AutoplayRun, TheWorstPlayerTakesThePoorerPanelAndTheBlindOneNeverSteers) {
  {
    sf::test::TempFolder folder{"autoplay-worst"};
    HeadlessGame game(folder.path(), assets);
    std::FILE* out = std::tmpfile();
    const AutoplayOutcome outcome = PlayLevels(game.runtime(), 1, 0, out, 0, AutoplaySkill::Worst);
    std::fclose(out);
    EXPECT_EQ(outcome.exitCode, 0);
    const std::vector<int> counts = SoldierCounts(game.trace());
    const auto panel = std::find(counts.begin(), counts.end(), 10);
    // Both conditions are needed because the entry after the 10 is dereferenced next.
    ASSERT_TRUE(panel != counts.end() && panel + 1 != counts.end()) << "the +10 panel";
    EXPECT_EQ(*(panel + 1), 20) << "from the panel's 10 to the gate's +10 side, not the x2 side's 21";
    ASSERT_EQ(outcome.levels.size(), 1u);
    EXPECT_TRUE(outcome.levels[0].win) << "it steers round the wall like the best player";
  }
  sf::test::TempFolder folder{"autoplay-blind"};
  HeadlessGame game(folder.path(), assets);
  // Stepped by hand, as the position has to be sampled after every frame.
  AutoplayDriver driver(game.runtime(), AutoplaySkill::Blind);
  float widest = 0;
  for (int i = 0; i < 60 * 300 && game.trace().Events("level_finished").empty(); ++i) {
    driver.RunFrame();
    for (sf::SceneObject* o : game.runtime().scene().AllTagged("Player")) {
      widest = std::max(widest, std::abs(o->transform().position().x));
    }
  }
  const auto states = game.trace().Events("state");
  // A run stuck in the menu could leave widest at 0 and pass the next check without proving
  // anything.
  EXPECT_TRUE(std::any_of(states.begin(), states.end(), [](auto& l) { return l["state"] == "INGAME"; }))
      << "it pressed play";
  EXPECT_LT(widest, 0.01f) << "the leader never left the centre line";
  const auto finished = game.trace().Events("level_finished");
  ASSERT_EQ(finished.size(), 1u);
  EXPECT_EQ(finished[0]["win"], false) << "the wall on the centre line ends the run";
}

TEST_F(AutoplayRun, LeavesAScreenItDoesNotKnowThroughItsFirstButtonOrTheBackKey) {
  HeadlessGame game(data.path(), assets);
  // Opens the settings screen before the driver exists, so that it starts on a screen other than
  // the menu. Waiting for MENU also ensures there is a state event for back() to read below.
  ASSERT_TRUE(game.Play("wait-state MENU 20\ntap Canvas/MainMenu/Settings\nframes 30\n"));
  ASSERT_TRUE(game.runtime().scene().Find("Canvas/Settings")->shown());
  sf::test::LogRecorder log;
  AutoplayDriver driver(game.runtime());
  // Allows 900 frames, 15 seconds, to leave the settings and press play.
  for (int i = 0; i < 60 * 15 && game.trace().Events("state").back()["state"] != "INGAME"; ++i) driver.RunFrame();
  EXPECT_TRUE(log.Contains(sf::LogLevel::Warning, "Canvas/Settings/Panel/Accept"));
  EXPECT_EQ(game.trace().Events("state").back()["state"], "INGAME") << "back at the menu, then on to play";
}

}  // namespace
}  // namespace squadfire
