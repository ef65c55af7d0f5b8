// The colour purchase: the price and the buy button from the coins and the colours bought, the roll
// that always lands on the next colour in order with the random sound only when its highlight
// moves, and what a purchase takes, equips and stores.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/prefs/PrefsStore.h"
#include "tests/game/screens/ShopGame.h"

namespace squadfire::test {
namespace {

// Longer than the longest roll (19 steps: about 4.5 s).
constexpr const char* kWholeRoll = "wait 5\n";

struct PriceCase {
  int money;
  int bought;
  const char* price;
  bool buyable;
  bool soldOut;
};

class ShopPrice : public ShopTest, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(ShopPrice, FollowsTheCoinsAndTheColoursBought) {
  const PriceCase c = GetParam();
  OpenShop({.money = c.money, .totalSkinColor = c.bought});
  EXPECT_EQ(PriceText(), c.price);
  EXPECT_EQ(BuyEnabled(), c.buyable);
  EXPECT_EQ(InShop("ColorTab/SoldOut")->shownSelf(), c.soldOut);
  EXPECT_EQ(shop().playerCoin->text(), std::to_string(c.money));
}

INSTANTIATE_TEST_SUITE_P(Cases, ShopPrice,
                         ::testing::Values(PriceCase{749, 0, "750", false, false},
                                           PriceCase{750, 0, "750", true, false},
                                           PriceCase{1249, 2, "1250", false, false},
                                           PriceCase{1750, 4, "1750", true, false},
                                           PriceCase{99999, 5, "2000", false, true}));

TEST_F(ShopTest, TheFirstColourCostsSevenHundredFiftyAndIsWornAtOnce) {
  OpenShop({.money = 750});
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n" + Tap("ColorTab/Buy") + "frames 2\n"));
  EXPECT_TRUE(InShop("ColorTab/Purchasing")->shownSelf());
  EXPECT_EQ(shop().playerCoin->text(), "0") << "the counter shows what will be left";
  EXPECT_EQ(gm().Money(), 750) << "the coins go only when the roll lands";
  EXPECT_FALSE(BuyEnabled());
  ASSERT_TRUE(Play("tap Canvas/Shop/Header/Home\nwait-real 0.5\nexpect-state SHOP\n")) << "input is blocked";

  const std::size_t from = Mark();
  ASSERT_TRUE(Play(kWholeRoll));
  EXPECT_EQ(gm().Money(), 0);
  EXPECT_EQ(gm().TotalSkinColor(), 1);
  EXPECT_EQ(gm().SkinUsedColor(), 1);
  EXPECT_EQ(PriceText(), "1000");
  EXPECT_FALSE(BuyEnabled());
  EXPECT_FALSE(InShop("ColorTab/Purchasing")->shownSelf());
  EXPECT_FALSE(Locked(ColorPath(1)));
  EXPECT_TRUE(ColorToggle(1)->interactable());
  EXPECT_TRUE(ColorToggle(1)->isOn());
  EXPECT_TRUE(Checked(ColorPath(1)));
  EXPECT_FALSE(Checked(ColorPath(0)));
  const std::vector<std::string> sounds = SoundsSince(from);
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "GetSkin"), sounds.end());
  // Stored as a bought colour, never as a hat, which would skip a treasure hat.
  sf::PrefsStore& prefs = game().runtime().prefs();
  EXPECT_EQ(prefs.GetInt("SaveColorBought1", 0), 1);
  EXPECT_EQ(prefs.GetInt("SaveSkinBought1", 0), 0);

  // The colour worn before can be chosen again with a single tap.
  ASSERT_TRUE(Play(Tap(ColorPath(0)) + "frames 2\n"));
  EXPECT_EQ(gm().SkinUsedColor(), 0);
}

class RollSeeds : public ShopTest, public ::testing::WithParamInterface<std::uint64_t> {};

TEST_P(RollSeeds, TheNthColourBoughtIsAlwaysColourN) {
  OpenShop({.money = 100000}, GetParam());
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n"));
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(Play(Tap("ColorTab/Buy") + kWholeRoll));
    EXPECT_EQ(gm().TotalSkinColor(), n);
    EXPECT_EQ(gm().SkinUsedColor(), n);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Locked(ColorPath(i)), i > n) << "after colour " << n << ", button " << i;
  }
  EXPECT_EQ(gm().Money(), 100000 - (750 + 1000 + 1250 + 1500 + 1750));
}

INSTANTIATE_TEST_SUITE_P(Seeds, RollSeeds, ::testing::Values(1u, 7u, 2024u));

TEST_F(ShopTest, TheRandomSoundPlaysOnlyWhenTheHighlightMoves) {
  OpenShop({.money = 750});
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n"));
  const std::size_t from = Mark();
  // The tap takes fewer frames than the first jump lasts, so no highlight is missed.
  ASSERT_TRUE(Play(Tap("ColorTab/Buy")));
  int moves = 0;
  int highlighted = -1;
  for (int frame = 0; frame < 400 && InShop("ColorTab/Purchasing")->shownSelf(); ++frame) {
    int now = -1;
    for (int i = 0; i < 6; ++i) {
      if (InShop(ColorPath(i) + "/Lock")->Get<sf::Image>()->sprite() == shop().selectedLockedSkin) now = i;
    }
    if (now >= 0 && now != highlighted) {
      ++moves;
      highlighted = now;
    }
    game().runtime().RunFrame();
  }
  ASSERT_FALSE(InShop("ColorTab/Purchasing")->shownSelf());
  const std::vector<std::string> sounds = SoundsSince(from);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Random"), moves);
  EXPECT_GE(moves, 2) << "twelve or more jumps over five locked colours";
}

TEST_F(ShopTest, TheLastColourIsAOneSecondRollThatSellsOut) {
  OpenShop({.money = 1750, .totalSkinColor = 4});
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n"));
  const std::size_t from = Mark();
  ASSERT_TRUE(Play(Tap("ColorTab/Buy") + "wait 1.2\n"));
  const std::vector<std::string> sounds = SoundsSince(from);
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "Random"), 1);
  EXPECT_EQ(gm().TotalSkinColor(), 5);
  EXPECT_EQ(gm().SkinUsedColor(), 5);
  EXPECT_EQ(gm().Money(), 0);
  EXPECT_TRUE(InShop("ColorTab/SoldOut")->shownSelf());
  EXPECT_FALSE(BuyEnabled());
  EXPECT_EQ(PriceText(), "2000");
}

}  // namespace
}  // namespace squadfire::test
