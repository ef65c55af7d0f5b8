// Building a level: the stage and look chosen from the level number, the wiring of the stage, the
// reset of the per-level state, and stages that are broken or missing.
#include <gtest/gtest.h>

#include <set>

#include "engine/platform/Screen.h"
#include "engine/render/RenderSettings.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/CameraMovement.h"
#include "game/shop/GetSkin.h"
#include "game/shop/SkinPreview.h"
#include "tests/game/flow/SessionFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using LevelLoad = SessionFixture;

// Levels 16 to 20 form the fourth block of five and give look 3; level 26 opens the second cycle
// and gives 0 again. Levels 0 and -4 wrap backwards to look 4, so the index stays usable for
// numbers below 1.
TEST_F(LevelLoad, TheLookChangesEveryFiveLevelsAndRepeatsEveryTwentyFive) {
  const std::pair<int, int> table[] = {{1, 0},  {5, 0},  {6, 1},  {10, 1}, {11, 2}, {16, 3}, {21, 4},
                                       {25, 4}, {26, 0}, {31, 1}, {50, 4}, {51, 0}, {0, 4},  {-4, 4}};
  for (auto [level, look] : table) EXPECT_EQ(GameManager::LookIndex(level), look) << "level " << level;
}

TEST_F(LevelLoad, LevelsUpToFiftyPlayTheirOwnStageAndLaterOnesARandomStageBelowFifty) {
  GameManager& gm = Play();
  EXPECT_EQ(gm.ChooseStage(1), 1);
  EXPECT_EQ(gm.ChooseStage(50), 50);
  std::set<int> drawn;
  // The 400 draws cover levels 51 to 57. An even draw over 49 stages would miss almost none of
  // them in that many tries, so the bound of 40 below leaves a wide margin against chance
  // failures.
  for (int i = 0; i < 400; ++i) {
    const int stage = gm.ChooseStage(51 + i % 7);
    ASSERT_GE(stage, 1);
    ASSERT_LE(stage, 49);
    drawn.insert(stage);
  }
  EXPECT_GT(drawn.size(), 40u) << "the draw is not spread over the stages";
}

TEST_F(LevelLoad, ALoadBuildsTheStageOfTheLevelWithItsWaterAndSky) {
  for (auto [level, look] : {std::pair{1, 0}, std::pair{6, 1}, std::pair{26, 0}}) {
    SCOPED_TRACE(level);
    // Every pass starts from a stopped runtime without saved data, so exactly one load event is
    // seen and the level is the one set here.
    Stop();
    std::filesystem::remove_all(dir() / "data");
    // Play() is used here and not Booted(), so the level can be set before Preload builds the
    // first stage.
    GameManager& gm = Play();
    gm.SetLevel(level);
    ASSERT_TRUE(RunToEnd(gm, gm.Preload()));
    const auto loaded = Events("level_loaded");
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]["level"], level);
    EXPECT_EQ(loaded[0]["stage"], level);
    EXPECT_EQ(loaded[0]["look"], look);
    ASSERT_NE(gm.LevelController(), nullptr);
    // The root object's name shows which prefab was built, independently of the number in the
    // event.
    EXPECT_EQ(gm.LevelController()->object().name(), "Stage" + std::to_string(level));
    ASSERT_TRUE(gm.water);
    ASSERT_NE(gm.water->material(), nullptr);
    EXPECT_EQ(gm.water->material()->path, "Materials/Water" + std::to_string(look));
    const auto& sky = sf::RenderSettings::Of(runtime()).skyMaterial;
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->path, "Materials/Sky" + std::to_string(look));
  }
}

TEST_F(LevelLoad, AboveFiftyEveryLoadDrawsItsStageAnew) {
  GameManager& gm = Play();
  gm.SetLevel(51);
  ASSERT_TRUE(RunToEnd(gm, gm.Preload()));
  // Together with the preload this makes six draws for the same level, so an even draw giving one
  // stage six times is practically impossible.
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(RunToEnd(gm, gm.LoadLevel()));
  std::set<int> stages;
  for (const auto& e : Events("level_loaded")) {
    EXPECT_EQ(e["level"], 51);
    // The look follows the level number, 51, and not the stage that was drawn; otherwise it would
    // vary between these loads.
    EXPECT_EQ(e["look"], 0);
    const int stage = e["stage"];
    EXPECT_GE(stage, 1);
    EXPECT_LE(stage, 49);
    stages.insert(stage);
  }
  EXPECT_GT(stages.size(), 1u) << "a retry of a level above fifty replayed the same draw";
  // Each load has to remove the stage before it, or six of them would be standing in the scene.
  EXPECT_EQ(StageCount(), 1) << "an earlier stage was left behind";
}

TEST_F(LevelLoad, StartUpSetsTheDeviceOptionsAndFindsTheWaterAndTheRigs) {
  GameManager& gm = Booted();
  EXPECT_EQ(runtime().clock().frameRateCap(), 60);
  EXPECT_FALSE(runtime().screen().multiTouchEnabled());
  EXPECT_TRUE(runtime().screen().keepAwake());
  // The water, the skin and both previews are references the manager fills in at start-up, so each
  // is checked for being set before its object's name is read.
  ASSERT_TRUE(gm.water);
  EXPECT_EQ(gm.water->object().name(), "Surface");
  ASSERT_TRUE(gm.getSkin);
  EXPECT_EQ(gm.getSkin->object().name(), "Model");
  ASSERT_TRUE(gm.skinPreview);
  ASSERT_TRUE(gm.skinPreviewColor);
  EXPECT_EQ(gm.skinPreview->object().name(), "HatPreview");
  EXPECT_EQ(gm.skinPreviewColor->object().name(), "ColorPreview");
}

TEST_F(LevelLoad, InitWiresTheSquadToTheRoadTheFinishLineAndTheBase) {
  GameManager& gm = Booted();
  LevelController* level = gm.LevelController();
  ASSERT_NE(level, nullptr);
  ASSERT_TRUE(level->playerControl);
  ASSERT_TRUE(level->player);
  ASSERT_TRUE(level->baseTower);
  ASSERT_NE(level->road(), nullptr);
  EXPECT_EQ(level->road()->object().name(), "Road");
  // The squad must follow the very road object of this stage, not merely one with the same name.
  EXPECT_EQ(level->playerControl->road.Get(), level->road());
  // The manager's Player() is the leader's transform inside the stage, so it becomes invalid with
  // the stage and has to be wired again by each load.
  EXPECT_EQ(gm.Player(), &level->player->transform());
  ASSERT_TRUE(level->finish);
  EXPECT_EQ(level->finish->object().name(), "FinishLine");
  EXPECT_FLOAT_EQ(level->finishLineZ, 83) << "the finish line's world z (the level parent sits at z 3)";
  // The squad is made under the stage root, keeping its own placement.
  EXPECT_EQ(level->playerControl->transform().parent(), &level->transform());
}

TEST_F(LevelLoad, ALoadClearsThePerLevelStateAndReplacesTheStage) {
  GameManager& gm = Booted();
  // Every per-level value is given something other than its cleared state first, so a reset that
  // skips one of them is caught.
  gm.SetIsGameplay(true);
  gm.SetIsRevive(true);
  gm.SetTempMoney(40);
  gm.SetTempKill(6);
  // Kept only to compare addresses; the load destroys this stage, so the pointer must not be
  // dereferenced afterwards.
  LevelController* first = gm.LevelController();
  ASSERT_TRUE(RunToEnd(gm, gm.LoadLevel()));
  EXPECT_FALSE(gm.IsGameplay());
  EXPECT_FALSE(gm.IsRevive());
  EXPECT_EQ(gm.TempMoney(), 0);
  EXPECT_EQ(gm.TempKill(), 0);
  EXPECT_NE(gm.LevelController(), first);
  EXPECT_EQ(StageCount(), 1);
  // The camera is back in its running view.
  EXPECT_FLOAT_EQ(gm.camMove->offset.y, 6);
}

TEST_F(LevelLoad, ThePhasesOfALoadAreAPhysicsStepApart) {
  GameManager& gm = Booted();
  // The counter is read as a difference because start-up has already used physics steps.
  const std::uint64_t before = runtime().clock().physicsSteps();
  ASSERT_TRUE(RunToEnd(gm, gm.LoadLevel()));
  EXPECT_GE(runtime().clock().physicsSteps() - before, 3u);
  // Between the destruction of the old stage and the wiring of the new one there is no leader.
  gm.StartRoutine(gm.LoadLevel());
  runtime().RunFrame();
  EXPECT_EQ(gm.Player(), nullptr);
}

TEST_F(LevelLoad, AStageWhoseSquadLacksItsControllerAndLeaderIsWarnedAboutAndStillLoads) {
  // The replacement prefab has neither controller nor leader. It is written, and the recorder set
  // up, before Booted() because the stage is built and the warnings are logged during start-up.
  Write("Prefabs/Squad.prefab", R"({"name": "Squad"})");
  LogRecorder log;
  GameManager& gm = Booted();
  ASSERT_NE(gm.LevelController(), nullptr);
  EXPECT_FALSE(gm.LevelController()->player);
  EXPECT_FALSE(gm.LevelController()->playerControl);
  EXPECT_EQ(gm.Player(), nullptr);
  // At least one warning is asked for, so a load that reports the same lack more than once still
  // passes.
  EXPECT_GE(log.CountProblems("no PlayerControl"), 1);
  EXPECT_GE(log.CountProblems("no Player"), 1);
  EXPECT_EQ(Events("level_loaded").size(), 1u);
  runtime().RunFrames(5);  // the camera has nobody to follow and stays put
}

TEST_F(LevelLoad, AMissingStageIsAnErrorAndLeavesNoLevel) {
  // Only the second stage's file goes, so start-up on level 1 still succeeds and the failure
  // belongs to the load below.
  std::filesystem::remove(dir() / "assets" / "Prefabs" / "Stages" / "Stage2.prefab");
  GameManager& gm = Booted();
  gm.SetLevel(2);
  LogRecorder log;
  // The routine still runs to its end when the stage cannot be built; the failure shows in the log
  // and in the null controller, not in a routine that hangs.
  ASSERT_TRUE(RunToEnd(gm, gm.LoadLevel()));
  EXPECT_GE(log.CountProblems("Prefabs/Stages/Stage2 cannot be built"), 1);
  EXPECT_EQ(gm.LevelController(), nullptr);
  EXPECT_EQ(Events("level_loaded").size(), 1u) << "only the first level was built";
  // The old stage needs this frame to leave the scene before the count can be 0.
  runtime().RunFrame();
  EXPECT_EQ(StageCount(), 0);
}

}  // namespace
}  // namespace squadfire::test
