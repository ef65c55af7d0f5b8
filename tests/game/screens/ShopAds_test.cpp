// The shop's rewarded ad: 250 coins flown into the counter in five steps of 41 and a last of 45,
// input blocked until the last coin lands, and the shop refreshed with the new coins.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/platform/Services.h"
#include "engine/platform/services/SimulatedAdNetwork.h"
#include "game/services/AdsManager.h"
#include "tests/game/screens/ShopGame.h"

namespace squadfire::test {
namespace {

TEST_F(ShopTest, TheAdPaysTwoHundredFiftyCoinsInSixSteps) {
  OpenShop({.money = 600});
  ASSERT_TRUE(shop().ads->interactable()) << "an ad was loaded on entering the menu";
  ASSERT_FALSE(BuyEnabled());
  const std::size_t from = Mark();
  ASSERT_TRUE(Play("tap Canvas/Shop/Ads\nwait-real 7\n"));
  const std::vector<nlohmann::json> steps = WritesSince(from, "money");
  EXPECT_EQ(steps, (std::vector<nlohmann::json>{641, 682, 723, 764, 805, 850}));
  const std::vector<std::string> sounds = SoundsSince(from);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Coin"), 6);
  EXPECT_EQ(shop().playerCoin->text(), "850");
  EXPECT_TRUE(BuyEnabled()) << "the refreshed shop counts the reward";
  for (const auto& coin : shop().getCoin) EXPECT_FALSE(coin->object().shownSelf());
  ASSERT_TRUE(Play("tap Canvas/Shop/Header/Home\nwait-state MENU 2\n")) << "input is free again";
}

TEST_F(ShopTest, AnAdThatIsNotReadyPaysNothingAndGreysTheAdButton) {
  OpenShop({.money = 600});
  // Nothing fills any more, and the ad loaded for the menu is used up elsewhere.
  sf::SimulatedAdNetwork& network = game().runtime().services().simulatedAds();
  sf::AdSimulationSettings settings = network.settings();
  settings.fillRate = 0;
  network.SetSettings(settings);
  AdsManager::Instance()->ShowRewardedVideo({}, {});
  ASSERT_TRUE(Play("wait-real 7\n"));
  ASSERT_TRUE(shop().ads->interactable()) << "still as the shop was opened";
  const std::size_t from = Mark();
  ASSERT_TRUE(Play("tap Canvas/Shop/Ads\nwait-real 2\n"));
  EXPECT_TRUE(WritesSince(from, "money").empty());
  EXPECT_FALSE(shop().ads->interactable());
  EXPECT_EQ(shop().playerCoin->text(), "600");
}

}  // namespace
}  // namespace squadfire::test
