// Stage files whose designer fields ask for absurd amounts of work: a road of 1e30 metres, a
// billion dashes, a million enemies, negative counts and spreads, a value JSON cannot even hold.
// Each is refused on load with a message naming the field and what it takes; the checker names
// the file, the line and the item, and the game, given such a stage as level 1, says it has no
// stage and its autoplay run ends with exit code 1 instead of running out of memory or time.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/StageCheck.h"
#include "engine/core/Runtime.h"
#include "game/GameComponents.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

constexpr const char* kStageFile = "Prefabs/Stages/TestStage.prefab";

struct HostileField {
  const char* name;
  const char* from;  // text of TestStage.prefab
  const char* to;    // what the hostile edit writes instead
  int line;          // the line of the item in TestStage.prefab
  const char* item;  // the start of the item's label
  const char* said;  // what the refusal says
};

// TestStage's lines: 7 the road, 11 the base, 14 the captives, 16 the enemies.
const std::vector<HostileField> kCases = {
    {"a billion dashes", R"("dashesEnd": 66)", R"("dashesEnd": 1000000000)", 7, "Road",
     R"(field "dashesEnd": 1000000000 is outside)"},
    {"a road of 1e30 metres", R"("length": 125)", R"("length": 1e30)", 7, "Road",
     R"(field "length": 1e+30 is outside)"},
    {"a road of negative length", R"("length": 125)", R"("length": -125)", 7, "Road",
     R"(field "length": -125 is outside)"},
    {"a road that starts 1e30 behind", R"("dashesEnd": 66)", R"("dashesEnd": 66, "start": -1e30)", 7, "Road",
     R"(field "start": -1e+30 is outside)"},
    {"a road length JSON cannot hold", R"("length": 125)", R"("length": NaN)", 8, "", "parse error at line 8"},
    {"a million enemies", R"({"count": 4})", R"({"count": 1000000})", 16, "Enemy (Prefabs/Stages/EnemyGroup)",
     R"(field "count": 1000000 is outside)"},
    {"a negative enemy count", R"({"count": 4})", R"({"count": -4})", 16, "Enemy (Prefabs/Stages/EnemyGroup)",
     R"(field "count": -4 is outside)"},
    {"enemies 1e30 apart", R"({"count": 4})", R"({"count": 4, "spacing": 1e30})", 16,
     "Enemy (Prefabs/Stages/EnemyGroup)", R"(field "spacing": 1e+30 is outside)"},
    {"a million rows across", R"({"count": 4})", R"({"count": 4, "columns": 1000000})", 16,
     "Enemy (Prefabs/Stages/EnemyGroup)", R"(field "columns": 1000000 is outside)"},
    {"a million captives", R"("Prefabs/Squad/CaptiveGroup", "position": [0, 0, 36])",
     R"("Prefabs/Squad/CaptiveGroup", "position": [0, 0, 36], "fields": {"SpawnEnemy": {"numItemsToSpawn": 1000000}})",
     14, "CaptiveGroup (Prefabs/Squad/CaptiveGroup)", R"(field "numItemsToSpawn": 1000000 is outside)"},
    {"captives scattered over a negative spread", R"("Prefabs/Squad/CaptiveGroup", "position": [0, 0, 36])",
     R"("Prefabs/Squad/CaptiveGroup", "position": [0, 0, 36], "fields": {"SpawnEnemy": {"itemZSpread": -1e30}})", 14,
     "CaptiveGroup (Prefabs/Squad/CaptiveGroup)", R"(field "itemZSpread": -1e+30 is outside)"},
    {"a million defenders", R"("defenderCount": 15)", R"("defenderCount": 1000000)", 11, "Base (Prefabs/Stages/Base)",
     R"(field "defenderCount": 1000000 is outside)"},
    {"a base of two billion hit points", R"("defenderCount": 15)", R"("defenderCount": 15, "hp": 2000000000)", 11,
     "Base (Prefabs/Stages/Base)", R"(field "hp": 2000000000 is outside)"},
};

std::string ReadAll(std::FILE* f) {
  std::rewind(f);
  std::string text;
  for (int c; (c = std::fgetc(f)) != EOF;) text.push_back(static_cast<char>(c));
  return text;
}

TEST(HostileStageFields, TheCheckerNamesTheFileTheLineTheItemAndTheField) {
  for (const HostileField& c : kCases) {
    SCOPED_TRACE(c.name);
    test::AssetCopy assets;
    assets.Replace(kStageFile, c.from, c.to);
    sf::test::TempFolder data{"hostile-check"};
    RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = assets.path();
    options.dataDir = data.path();
    sf::Runtime runtime(options);
    sf::test::LogRecorder quiet(sf::test::LogRecorder::Echo::Off);

    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(CheckStages(runtime, {"TestStage"}, out), 1);
    const std::string printed = ReadAll(out);
    std::fclose(out);
    const std::string at = std::string(kStageFile) + ":" + std::to_string(c.line) + ": " + c.item;
    EXPECT_EQ(printed.rfind(at, 0), 0u) << printed;
    EXPECT_NE(printed.find(c.said), std::string::npos) << printed;
    EXPECT_NE(printed.find("stages: 1 checked, 1 fault in 1 stage\n"), std::string::npos) << printed;
  }
}

TEST(HostileStageFields, TheGameSaysTheLevelHasNoStageAndItsRunEndsWithExitCodeOne) {
  for (const HostileField& c : kCases) {
    SCOPED_TRACE(c.name);
    test::AssetCopy assets;
    assets.Replace(kStageFile, c.from, c.to);
    assets.PlayFirst("TestStage");
    sf::test::TempFolder data{"hostile-game"};
    sf::test::LogRecorder log(sf::test::LogRecorder::Echo::Off);
    test::HeadlessGame game(data.path(), assets.path());
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    // Three minutes of game time: a playable level 1 is won in well under one.
    const AutoplayOutcome outcome = PlayLevels(game.runtime(), 1, 0, out, /*frameLimit=*/3 * 60 * 60);
    std::fclose(out);
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(game.trace().Events("level_finished").empty());
    EXPECT_TRUE(log.HasProblem({"Prefabs/Stages/Stage1", c.said})) << log.Dump();
    EXPECT_TRUE(log.HasProblem({"level 1 has no stage"})) << log.Dump();
  }
}

}  // namespace
}  // namespace squadfire
