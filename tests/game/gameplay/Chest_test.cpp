// The reward chest as the game places it: its own animations drive the hooks, so a chest left to
// play drops in, shakes, opens and settles into its idle; each hook also answers on its own.
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/TreasureChest.h"
#include "tests/game/gameplay/BaseFixture.h"

namespace squadfire::test {
namespace {

class ChestTest : public ::testing::Test {
 protected:
  ChestTest() {
    RegisterGameComponents();
    sf::RuntimeOptions o;
    o.assetRoot = std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets";
    dataDir_ = std::filesystem::temp_directory_path() / ("squadfire-combat-f-chest-" + std::to_string(::getpid()));
    o.dataDir = dataDir_;
    runtime_ = std::make_unique<sf::Runtime>(o);
  }
  ~ChestTest() override {
    runtime_.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  std::filesystem::path dataDir_;
  std::unique_ptr<sf::Runtime> runtime_;
};

TEST_F(ChestTest, TheChestAssetOpensByItselfAndSettlesIntoItsIdle) {
  sf::SceneObject* chest = runtime_->assets().Spawn("Prefabs/Items/Chest");
  ASSERT_NE(chest, nullptr);
  auto* treasure = chest->Get<TreasureChest>();
  ASSERT_NE(treasure, nullptr);
  ASSERT_TRUE(treasure->anim);
  runtime_->RunFrames(60);
  EXPECT_TRUE(treasure->anim->IsInState("Open_Treasure"));
  runtime_->RunFrames(120);
  EXPECT_TRUE(treasure->anim->IsInState("Idle_Treasure"));
  auto vibrations = runtime_->trace().Events("vibrate");
  ASSERT_GE(vibrations.size(), 1u);
  for (const auto& v : vibrations) EXPECT_EQ(v["ms"], TreasureChest::kVibrateMs);
}

TEST_F(ChestTest, EachHookAnswersWhenCalledAlone) {
  sf::SceneObject* chest = runtime_->assets().Spawn("Prefabs/Items/Chest");
  ASSERT_NE(chest, nullptr);
  auto* treasure = chest->Get<TreasureChest>();
  ASSERT_NE(treasure, nullptr);
  EXPECT_EQ(runtime_->scene().Send(*chest, "IdleChest"), 1);
  EXPECT_TRUE(treasure->anim->IsInState("Idle_Treasure"));
  treasure->OpenChest();
  EXPECT_TRUE(treasure->anim->IsInState("Open_Treasure"));
  const std::size_t before = runtime_->trace().Events("vibrate").size();
  treasure->ChestVibrate();
  EXPECT_EQ(runtime_->trace().Events("vibrate").size(), before + 1);
  // Without the sound manager the sound hooks do nothing, and nothing breaks.
  treasure->PlaySFX();
  treasure->DoneAnimation();
}

TEST_F(ChestTest, AChestWithoutAnAnimatorIgnoresItsStateHooks) {
  auto* treasure = runtime_->scene().CreateObject("Chest").Attach<TreasureChest>();
  treasure->OpenChest();
  treasure->IdleChest();
  EXPECT_FALSE(treasure->anim);
}

TEST(CoinTextTest, ShowsThePlusSignTheAmountAndTheCoinIcon) {
  EXPECT_EQ(Coin::CoinText(75), "+75 <sprite=2>");
  EXPECT_EQ(Coin::CoinText(0), "+0 <sprite=2>");
}

}  // namespace
}  // namespace squadfire::test
