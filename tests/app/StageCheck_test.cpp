// The stage checker on the shipped stages, and on small broken stage files (tests/app/fixtures/stages),
// one per kind of fault: each is found, named with its file, line and item, and nothing else is.
#include "app/StageCheck.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/GameComponents.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

// Checks the stage checker twice: over the shipped assets, where it must stay silent, and over an
// asset folder with broken stages added, where each must yield one known fault. Open builds the
// runtime both checks work through, so it comes before them. CheckStage returns the faults of one
// stage as data, while CheckStages prints to a C stream and returns a verdict, so its output goes
// to a temporary file and is read back.
std::filesystem::path Fixtures() { return std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "tests/app/fixtures/stages"; }

struct StageChecker : ::testing::Test {
  sf::test::TempFolder data{"stage-check"};
  // Declared after the data folder, so it is destroyed first, while that folder object is still
  // alive.
  std::unique_ptr<sf::Runtime> runtime;

  void Open(const std::filesystem::path& assets) {
    // Component types are registered before the runtime exists, so that the prefabs it loads can
    // name them.
    RegisterGameComponents();
    sf::RuntimeOptions options;
    options.assetRoot = assets;
    options.dataDir = data.path();
    runtime = std::make_unique<sf::Runtime>(options);
  }
  // One fault per line. No faults give an empty string, so comparing with "" both tests for none
  // and prints any that turn up.
  static std::string All(const std::vector<StageFault>& faults) {
    std::string out;
    for (const auto& f : faults) out += FormatFault(f) + "\n";
    return out;
  }
};

TEST_F(StageChecker, FindsNoFaultInTheShippedStages) {
  Open(test::SourceAssets());
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  const int code = CheckStages(*runtime, ShippedStages(), out);
  // The position stands at the end after printing, and a stream must be repositioned between
  // writing and reading.
  std::rewind(out);
  std::string printed;
  // The character is held as an int so that EOF stays distinct from the byte 0xFF.
  for (int c; (c = std::fgetc(out)) != EOF;) printed.push_back(static_cast<char>(c));
  std::fclose(out);
  EXPECT_EQ(code, 0) << printed;
  // The match is exact, so a change in the number of shipped stages must be made here too.
  EXPECT_EQ(printed, "stages: 51 checked, no faults\n");
}

TEST_F(StageChecker, NamesTheStageTheLineAndTheItemOfEachKindOfFault) {
  struct Case {
    const char* fixture;
    int line;          // of the item at fault; 0 for the stage as a whole
    const char* item;  // the start of the item's label
    const char* message;
  };
  const std::vector<Case> cases = {
      {"NoRoad", 0, "", "the stage has no road"},
      {"NoFinish", 0, "", "the stage has no finish line"},
      {"NoBase", 0, "", "the stage has no base"},
      {"FinishBesideTheRoad", 10, "Finish (Prefabs/Stages/Finish)", "takes x -2.5 to 5.5, not the whole road"},
      {"GateOnePanel", 13, "Gate_Add2_Add5 (Prefabs/Gates/Gate_Add2_Add5)", "has 1 panel; a gate needs two"},
      {"Overlapping", 14, "Obstacle_Block (Prefabs/Obstacles/Obstacle_Block)", "overlaps Gate_Add2_Add5"},
      {"OffTheRoad", 12, "Panel_Add5 (Prefabs/Gates/Panel_Add5)", "off the road"},
      {"ShortRoad", 11, "Base (Prefabs/Stages/Base)", "the road is shorter than its items"},
      {"CaptivesPastTheFinish", 15, "CaptiveGroup (Prefabs/Squad/CaptiveGroup)", "past the finish line"},
      {"EnemiesPastTheBase", 16, "Enemy0 (Prefabs/Stages/EnemyGroup)", "past the base (z 85): out of reach"},
      {"ClosedRow", 14, "Left (Prefabs/Obstacles/Obstacle_Block)",
       "closes the road with Obstacle_Wall (Prefabs/Obstacles/Obstacle_Wall) (line 15), Right "
       "(Prefabs/Obstacles/Obstacle_Block) (line 16): its widest gap is 0.15, narrower than the 1.9"},
      {"UnknownPrefab", 13, "Gate_Add3_Add5 (Prefabs/Gates/Gate_Add3_Add5)",
       "does not load: prefab \"Prefabs/Gates/Gate_Add3_Add5\" is missing"},
  };
  test::AssetCopy assets;
  for (const auto& entry : std::filesystem::directory_iterator(Fixtures())) {
    // copy_file throws when the target exists, so a fixture may not take the name of a stage
    // already in the folder.
    std::filesystem::copy_file(entry.path(), assets.path() / "Prefabs/Stages" / entry.path().filename());
  }
  Open(assets.path());
  sf::test::LogRecorder quiet;  // the broken files' loader warnings are expected

  // The control case: a well-formed fixture must give nothing.
  EXPECT_EQ(All(CheckStage(*runtime, "Sound")), "") << "the fixtures' sound stage";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    const std::vector<StageFault> faults = CheckStage(*runtime, c.fixture);
    // Exactly one, so a fixture that sets off a second rule fails too. It stops the test because
    // the first fault is read next.
    ASSERT_EQ(faults.size(), 1u) << All(faults);
    const StageFault& f = faults[0];
    EXPECT_EQ(f.file, std::string("Prefabs/Stages/") + c.fixture + ".prefab");
    EXPECT_EQ(f.line, c.line) << FormatFault(f);
    // rfind from position 0 matches only at the start. The empty item of a whole-stage case
    // therefore matches any label.
    EXPECT_EQ(f.item.rfind(c.item, 0), 0u) << FormatFault(f);
    EXPECT_NE(f.message.find(c.message), std::string::npos) << FormatFault(f);
    EXPECT_EQ(FormatFault(f).rfind(f.file + (c.line ? ":" + std::to_string(c.line) : "") + ": ", 0), 0u);
  }

  // The command's verdict: a fault anywhere fails the whole check, and each is printed.
  std::FILE* out = std::tmpfile();
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(CheckStages(*runtime, {"Sound", "OffTheRoad", "NoBase"}, out), 1);
  std::rewind(out);
  std::string printed;
  for (int ch; (ch = std::fgetc(out)) != EOF;) printed.push_back(static_cast<char>(ch));
  std::fclose(out);
  EXPECT_NE(printed.find("Prefabs/Stages/OffTheRoad.prefab:12: Panel_Add5"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Prefabs/Stages/NoBase.prefab: the stage has no base"), std::string::npos) << printed;
  // Faults and faulty stages are counted apart. Sound adds to the 3 checked but to neither of the
  // others.
  EXPECT_NE(printed.find("stages: 3 checked, 2 faults in 2 stages\n"), std::string::npos) << printed;
}

}  // namespace
}  // namespace squadfire
