// The level lines and the summary an autoplay run prints, and how they are read off the trace.
#include "app/LevelReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squadfire {
namespace {

using nlohmann::json;

// The outcome is padded to one width, so that win and loss leave the squad column in the same
// place. Coins carry their sign, plus for zero as well.
TEST(LevelLine, ShowsEachFieldAsThePlayerReadsIt) {
  struct Case {
    LevelResult result;
    const char* line;
  };
  // The times try the rounding to one decimal: 42.34 prints as 42.3, 9.96 carries over to 10.0 and
  // 0.04 drops to 0.0. Level 52 on stage 17 shows that the two numbers are printed independently.
  const std::vector<Case> cases = {
      {{1, 1, true, 31, 95, 42.34}, "level 1  stage 1  win   squad 31  coins +95  time 42.3 s"},
      {{7, 7, false, 0, 10, 9.96}, "level 7  stage 7  loss  squad 0  coins +10  time 10.0 s"},
      {{52, 17, true, 140, 0, 120.0}, "level 52  stage 17  win   squad 140  coins +0  time 120.0 s"},
      {{3, 3, false, 4, -5, 0.04}, "level 3  stage 3  loss  squad 4  coins -5  time 0.0 s"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatLevelLine(c.result), c.line);
}

TEST(Summary, ReadsTheStoredProfileAndCountsTheRunsWins) {
  // Level 2 is in the run twice, lost and then won. Each attempt counts, which gives 2 wins of 3.
  const std::vector<LevelResult> run = {{1, 1, true, 3, 80, 20}, {2, 2, false, 0, 10, 30}, {2, 2, true, 5, 90, 25}};
  const ProfileSummary s =
      SummarizeProfile(R"({"level":3,"money":280,"upgradeAlly":2,"upgradeHP":1,"upgradeCoin":4,"winLevel":2})", run);
  EXPECT_EQ(FormatSummary(s), "profile  level 3  money 280  upgrades ally 2 hp 1 coin 4  wins 2 of 3");
}

// Text that is no JSON object gives all the starting values. Inside an object each field falls
// back on its own: in the last case the level 4 is kept while the money, being text, returns to
// 100.
TEST(Summary, UnreadableOrPartialProfileKeepsNewProfileValues) {
  struct Case {
    const char* stored;
    const char* summary;
  };
  const std::vector<Case> cases = {
      {"", "profile  level 1  money 100  upgrades ally 1 hp 1 coin 1  wins 0 of 0"},
      {"{not json", "profile  level 1  money 100  upgrades ally 1 hp 1 coin 1  wins 0 of 0"},
      {"[1,2]", "profile  level 1  money 100  upgrades ally 1 hp 1 coin 1  wins 0 of 0"},
      {R"({"money":"lots","level":4})", "profile  level 4  money 100  upgrades ally 1 hp 1 coin 1  wins 0 of 0"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatSummary(SummarizeProfile(c.stored, {})), c.summary) << c.stored;
}

// Trace lines as the game writes them, reduced to what the report reads.
json State(const char* s, double t) { return {{"event", "state"}, {"state", s}, {"time", t}}; }
json Squad(int n) { return {{"event", "squad"}, {"soldiers", n}}; }
// The value is the new total, not the change; the log has to work out a level's coins by
// subtraction.
json Money(int v) { return {{"event", "profile"}, {"key", "money"}, {"value", v}}; }
json Loaded(int level, int stage) { return {{"event", "level_loaded"}, {"level", level}, {"stage", stage}}; }
// The time is the clock of the whole run, so a level's length is the difference from when its play
// began.
json Finished(bool win, int level, double t) {
  return {{"event", "level_finished"}, {"win", win}, {"level", level}, {"time", t}};
}

// Feeds a whole trace at once and returns the completed levels. The starting 100 is the total
// against which the first level's coins are measured.
std::vector<LevelResult> Read(const std::vector<json>& lines, int startMoney = 100) {
  LevelLog log(startMoney);
  log.FeedNew(lines);
  return log.results();
}

// The clock runs from INGAME at 3.5 to the finish at 45.8, which makes 42.3 seconds; the WIN
// screen at 51.8 does not count. The money rises in two steps, 116 and then 195, and the coins are
// the whole rise: 195 - 100 = 95.
TEST(LevelLog, AWinIsTimedFromLeavingTheMenuAndPaysWhatTheWinScreenAdded) {
  const auto r = Read({Loaded(1, 1),
                       Squad(0),
                       State("MENU", 2),
                       State("INGAME", 3.5),
                       Squad(10),
                       Squad(31),
                       Finished(true, 1, 45.8),
                       Squad(30),
                       State("WIN", 51.8),
                       Money(116),
                       Money(195),
                       {{"event", "profile"}, {"key", "level"}, {"value", 2}},
                       Loaded(2, 2),
                       State("MENU", 56)});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].level, 1);
  EXPECT_EQ(r[0].stage, 1);
  EXPECT_TRUE(r[0].win);
  EXPECT_EQ(r[0].squad, 31) << "the count when the level finished, not after";
  EXPECT_EQ(r[0].coins, 95);
  // Compared with a tolerance, because 45.8 - 3.5 is not exact in binary floating point.
  EXPECT_NEAR(r[0].seconds, 42.3, 1e-9);
}

TEST(LevelLog, ALostLevelIsOneResultTimedToItsLastFall) {
  struct Case {
    const char* name;
    std::vector<json> lines;
    int level;
    double seconds;
  };
  // The revived level runs from its first INGAME at 2 to the finish at 40, so 38 seconds with the
  // wait on the revive screen included. The second INGAME must not restart the clock. The level
  // given up has no finish event and ends with LOSE: 17 - 2 = 15.
  const std::vector<Case> cases = {
      // Revived once, lost at the second fall: one level, not two.
      {"revived then lost",
       {Loaded(4, 4), State("MENU", 1), State("INGAME", 2), State("REVIVE", 20), State("INGAME", 26),
        Finished(false, 4, 40), State("LOSE", 40), Money(110), State("MENU", 43)},
       4,
       38},
      // Given up on the revive screen: lost without reaching the finish line.
      {"revive given up",
       {Loaded(2, 2), State("MENU", 1), State("INGAME", 2), Squad(3), State("REVIVE", 12), Squad(0), State("LOSE", 17),
        Money(110), State("MENU", 20)},
       2,
       15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto r = Read(c.lines);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_FALSE(r[0].win);
    EXPECT_EQ(r[0].level, c.level);
    EXPECT_EQ(r[0].coins, 10);
    EXPECT_DOUBLE_EQ(r[0].seconds, c.seconds);
  }
}

TEST(LevelLog, EachLevelCountsItsOwnCoinsAndStage) {
  // The second level is measured from where the first left off: 185 - 175 = 10 coins and 60 - 41 =
  // 19 seconds. Without squad events the squad prints as 0.
  const auto r = Read({Loaded(1, 1), State("MENU", 1), State("INGAME", 2), Finished(true, 1, 30), Money(150),
                       Money(175), Loaded(2, 2), State("MENU", 40), State("INGAME", 41), Finished(false, 2, 60),
                       State("LOSE", 60), Money(185), Loaded(2, 2), State("MENU", 64)});
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(FormatLevelLine(r[0]), "level 1  stage 1  win   squad 0  coins +75  time 28.0 s");
  EXPECT_EQ(FormatLevelLine(r[1]), "level 2  stage 2  loss  squad 0  coins +10  time 19.0 s");
}

// A finished level is counted at once but held back from the results, because its coins arrive in
// later events. CompleteUnpaid releases it when none will come, here with 0 coins, and tells
// whether a level was waiting.
TEST(LevelLog, AFinishedLevelWaitsForItsPayoutUnlessTheRunEnds) {
  LevelLog log(100);
  log.FeedNew({Loaded(1, 1), State("MENU", 1), State("INGAME", 2), Finished(true, 1, 20), State("WIN", 26)});
  EXPECT_TRUE(log.results().empty());
  EXPECT_EQ(log.finishedCount(), 1);
  EXPECT_FALSE(log.playing());
  ASSERT_TRUE(log.CompleteUnpaid());
  ASSERT_EQ(log.results().size(), 1u);
  EXPECT_EQ(log.results()[0].coins, 0);
  EXPECT_FALSE(log.CompleteUnpaid()) << "nothing left waiting";
}

TEST(LevelLog, ARetryStraightIntoPlayCompletesThePreviousLevel) {
  LevelLog log(100);
  log.FeedNew({Loaded(3, 3), State("MENU", 1), State("INGAME", 2), Finished(false, 3, 12), State("LOSE", 12),
               Money(110), Loaded(3, 3)});
  // The second INGAME comes with no MENU in between. It has to close the lost level and begin the
  // next one in the same step, and Feed returns true because a result was completed.
  EXPECT_TRUE(log.Feed(State("INGAME", 16)));
  ASSERT_EQ(log.results().size(), 1u);
  EXPECT_EQ(log.results()[0].coins, 10);
  EXPECT_TRUE(log.playing()) << "the retry is the next level played";
}

// Wrong types and missing fields must not throw or upset the lines around them. The finish event
// with a text for its win still ends the level, at 12 - 2 = 10 seconds, but as a loss.
TEST(LevelLog, MalformedLinesAreSkippedWithoutThrowing) {
  const auto r = Read({json::array(),
                       {{"event", 5}},
                       {{"event", "state"}},
                       {{"event", "squad"}, {"soldiers", "x"}},
                       Loaded(1, 1),
                       State("MENU", 1),
                       State("INGAME", 2),
                       {{"event", "level_finished"}, {"win", "yes"}, {"level", 1}, {"time", 12}},
                       State("MENU", 20)});
  ASSERT_EQ(r.size(), 1u);
  EXPECT_FALSE(r[0].win) << "a finish that does not say it was won is not counted as a win";
  EXPECT_DOUBLE_EQ(r[0].seconds, 10);
}

}  // namespace
}  // namespace squadfire
