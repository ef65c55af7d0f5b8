// A designer's edit of a stage file reaches the game: the second gate of stage 1 moved farther
// down the road by changing one number on one line of the file, and the squad grows at that gate
// that much later, while the gate before it is met as before.
#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/PlayerControl.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

// Stage 1's gate, as its file places it on the road, and the road z the edit moves it to.
constexpr const char* kGateAt = R"("prefab": "Prefabs/Gates/Gate_Add10_Add5", "position": [0, 0, 27])";
constexpr const char* kGateMoved = R"("prefab": "Prefabs/Gates/Gate_Add10_Add5", "position": [0, 0, 32])";
constexpr float kMoved = 5;

/// What a run of level 1 showed up to its second gate: when the squad's count changed, where that
/// gate stood on the road and how fast the road ran.
struct RunToTheGate {
  std::vector<double> growths;  // game time of each change of the soldier count, in order
  float gateZ = 0;              // the gate's z on the road
  float roadSpeed = 0;
};

RunToTheGate PlayLevelOne(const std::filesystem::path& assets) {
  RunToTheGate run;
  const test::TempFolder dataFolder{"stage-edit"};
  const std::filesystem::path& data = dataFolder.path();
  {
    HeadlessGame game(data, assets);
    EXPECT_TRUE(game.Play(test::kIntoPlay));
    int last = -1;
    for (int frame = 0; frame < 60 * 20 && run.growths.size() < 2; ++frame) {
      game.runtime().RunFrame();
      run.growths.clear();
      last = -1;
      for (const nlohmann::json& line : game.trace().Events("squad")) {
        const int soldiers = line["soldiers"].get<int>();
        if (last >= 0 && soldiers != last) run.growths.push_back(line["time"].get<double>());
        last = soldiers;
      }
    }
    LevelController* level = GameManager::Instance()->LevelController();
    if (level && level->playerControl) run.roadSpeed = level->playerControl->roadSpeed;
    for (Gate* gate : game.runtime().scene().All<Gate>())
      run.gateZ = std::max(run.gateZ, gate->transform().localPosition().z);
  }
  return run;
}

TEST(StageEdit, MovingAGateOnItsLineOfTheStageFileMovesItInTheGame) {
  test::AssetCopy edited;
  const std::filesystem::path file = edited.path() / "Prefabs/Stages/Stage1.prefab";
  std::string text;
  {
    std::ifstream in(file);
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
  }
  const std::size_t at = text.find(kGateAt);
  ASSERT_NE(at, std::string::npos) << "stage 1 places its second gate at road z 27 on one line";
  ASSERT_EQ(text.find(kGateAt, at + 1), std::string::npos);
  text.replace(at, std::string(kGateAt).size(), kGateMoved);
  std::ofstream(file) << text;

  const RunToTheGate before = PlayLevelOne(test::SourceAssets());
  const RunToTheGate after = PlayLevelOne(edited.path());
  EXPECT_FLOAT_EQ(before.gateZ, 27);
  EXPECT_FLOAT_EQ(after.gateZ, 27 + kMoved);
  ASSERT_GE(before.growths.size(), 2u) << "the two gates grow the squad";
  ASSERT_GE(after.growths.size(), 2u) << "the two gates grow the squad";
  ASSERT_GT(after.roadSpeed, 0);
  EXPECT_DOUBLE_EQ(after.growths[0], before.growths[0]) << "the gate before the moved one is met as before";
  // The road brings the gate kMoved farther to the squad at its running speed; a frame either way.
  const double later = after.growths[1] - before.growths[1];
  EXPECT_NEAR(later, kMoved / after.roadSpeed, 1.5 / 60) << "road speed " << after.roadSpeed;
}

}  // namespace
}  // namespace squadfire
