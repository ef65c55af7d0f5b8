// The game's own squad asset: what the level controller and the squad controller rely on.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/animation/Animator.h"
#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "tests/game/gameplay/SquadControlFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Spawns the shipped squad asset in a headless runtime and checks the references and values its
// controller needs, then runs a frame to see that it starts without logged problems. The body and
// recruitment lists are read in parallel, so index 0 of both has to be the same leader object. The
// runtime lives in an inner scope and is gone before its data folder is deleted.
TEST(SquadAsset, LeaderComesFirstInBothListsAndTheBubbleHasItsPicturesAndText) {
  RegisterGameComponents();
  // The process id keeps test processes running at the same time out of each other's data folder.
  const auto data = std::filesystem::temp_directory_path() / ("squadfire-squad-a-asset-" + std::to_string(::getpid()));
  sf::RuntimeOptions o;
  o.assetRoot = std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets";
  o.dataDir = data;
  {
    sf::Runtime runtime(o);
    // Recording starts before the spawn, so problems logged while the asset loads count in the
    // final check too, not just those of the frame.
    LogRecorder log;
    sf::SceneObject* squad = runtime.assets().Spawn("Prefabs/Squad/Squad");
    ASSERT_NE(squad, nullptr);
    auto* pc = squad->Get<PlayerControl>();
    ASSERT_NE(pc, nullptr);
    ASSERT_EQ(pc->rb.size(), 1u);
    ASSERT_EQ(pc->recruitment.size(), 1u);
    ASSERT_TRUE(pc->rb[0]);
    ASSERT_TRUE(pc->recruitment[0]);
    sf::SceneObject& leader = pc->rb[0]->object();
    EXPECT_EQ(&pc->recruitment[0]->object(), &leader);
    EXPECT_NE(leader.Get<Player>(), nullptr);
    EXPECT_NE(leader.Get<sf::Animator>(), nullptr);
    EXPECT_EQ(leader.layer(), 9) << "the squad-member layer";
    EXPECT_GT(pc->runSpeed, 0);
    EXPECT_GT(pc->roadSpeed, 0);
    ASSERT_TRUE(pc->troopCount);
    ASSERT_TRUE(pc->bubble);
    EXPECT_NE(pc->bubble->transform().parent(), &pc->transform()) << "the bubble's own holder is moved";
    ASSERT_EQ(pc->bubbleSpr.size(), 6u);
    for (const auto& sprite : pc->bubbleSpr) EXPECT_NE(sprite, nullptr);
    runtime.RunFrame();
    EXPECT_EQ(pc->troopCount->text(), "0");
    EXPECT_EQ(log.Problems().size(), 0u);
  }
  // With an error code a failed removal is ignored instead of throwing out of a test that has
  // already made its checks.
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
}

}  // namespace
}  // namespace squadfire::test
