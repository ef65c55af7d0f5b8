// A level played headless as a player would: press play, close the first-run tutorial, and run
// the squad down the test stage through a "+10" panel, an "x2" gate and a captive group of 10.
#include <algorithm>
#include <cmath>

#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/PlayerControl.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

// The constructor changes the asset copy before a test body creates its game, so the game starts
// on the changed assets.
struct SquadRun : ::testing::Test {
  const test::TempFolder dataFolder{"squad"};
  const std::filesystem::path& data = dataFolder.path();
  test::AssetCopy assets;
  SquadRun() { assets.PlayFirst("TestStage"); }

  // The soldier counts in trace order, without the leader.
  static std::vector<int> SoldierCounts(const sf::Trace& trace) {
    std::vector<int> out;
    for (auto& l : trace.Events("squad")) out.push_back(l["soldiers"].get<int>());
    return out;
  }
};

TEST_F(SquadRun, PanelGateAndCaptivesGrowTheSquadToTheirCounts) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  ASSERT_TRUE(GameManager::Instance()->IsGameplay());
  ASSERT_TRUE(game.Play("wait 10\n"));
  const std::vector<int> counts = SoldierCounts(game.trace());
  ASSERT_FALSE(counts.empty());
  EXPECT_EQ(counts.front(), 0) << "the leader alone";
  auto reached = [&](int n) { return std::find(counts.begin(), counts.end(), n) != counts.end(); };
  EXPECT_TRUE(reached(10)) << "+10 panel";
  // The leader counts as a body but not as a soldier: 10 soldiers make 11 bodies, doubled to 22,
  // which is 21 soldiers. Ten captives then bring it to 31.
  EXPECT_TRUE(reached(21)) << "x2 gate on a squad of 11 bodies";
  EXPECT_TRUE(reached(31)) << "ten captives";
  // Checked only up to the first 31, so later losses do not matter. Should 31 be missing, the
  // whole list is checked.
  EXPECT_TRUE(std::is_sorted(counts.begin(), std::find(counts.begin(), counts.end(), 31)))
      << "the squad only grows until the captives have joined";
}

TEST_F(SquadRun, DraggingSteersTheSquadSideways) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  sf::Transform* leader = GameManager::Instance()->Player();
  ASSERT_NE(leader, nullptr);
  const float before = leader->position().x;
  // There is no release here, so the finger is still held when the next script drags it back.
  ASSERT_TRUE(game.Play("press 540 400\ndrag 300 0 20\n"));
  const float right = leader->position().x;
  EXPECT_GT(right, before + 0.3f) << "a drag to the right moves the squad right";
  ASSERT_TRUE(game.Play("drag -600 0 30\nrelease\n"));
  // Compared with the rightmost reading, not with the start, so the test asks only for the
  // direction of the move.
  EXPECT_LT(leader->position().x, right) << "and a drag back moves it left";
}

TEST_F(SquadRun, AHardDragStopsTheLeaderAndItsSoldiersAtTheKerb) {
  HeadlessGame game(data, assets);
  ASSERT_TRUE(game.Play(test::kIntoPlay));
  GameManager* manager = GameManager::Instance();
  sf::Transform* leader = manager->Player();
  ASSERT_NE(leader, nullptr);
  const PlayerControl& squad = *manager->LevelController()->playerControl;
  auto widest = [&] {
    float most = 0;
    for (const auto& body : squad.rb) {
      if (body) most = std::max(most, std::abs(body->transform().position().x));
    }
    return most;
  };
  // Past the "+10" panel with its soldiers, then the width of the screen to the left in a second,
  // enough for twice the road's half width.
  ASSERT_TRUE(game.Play("wait 2.5\npress 1040 400\ndrag -1000 0 60\nwait 0.5\n"));
  ASSERT_GT(squad.rb.size(), 5u) << "the soldiers of the panel";
  EXPECT_NEAR(leader->position().x, -PlayerControl::kRoadReach, 0.01f) << "the leader stands against the left kerb";
  EXPECT_LE(widest(), PlayerControl::kRoadReach) << "and no soldier beyond it";
  // Twice across to the right: a squad that crossed the road once is stopped by the other kerb.
  ASSERT_TRUE(game.Play("release\npress 40 400\ndrag 1000 0 60\nrelease\npress 40 400\ndrag 1000 0 60\nwait 0.3\n"));
  EXPECT_NEAR(leader->position().x, PlayerControl::kRoadReach, 0.01f) << "then against the right one";
  EXPECT_LE(widest(), PlayerControl::kRoadReach);
}

}  // namespace
}  // namespace squadfire
