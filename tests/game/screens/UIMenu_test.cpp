// The main menu on the real game: what a new profile shows, buying each upgrade with enough and
// with too few coins, the cap, and the play, settings and shop buttons.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "game/core/Vesk.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Player.h"
#include "tests/game/screens/MenuGame.h"

namespace squadfire::test {
namespace {

// One row describes one upgrade card, so the same test steps run on all three upgrades. The
// members are pointers to members and hold no object: (gm().*u.level)() reads the level from the
// running manager and menu().*u.button picks the widget from the running menu.
struct Upgrade {
  const char* name;  // the card under Canvas/MainMenu/Upgrades/
  // Must equal the key of the traced profile write; the refusal test also compares it to choose
  // which menu method to call.
  const char* key;   // the profile record member
  int (GameManager::*level)();
  sf::Ref<sf::Button> UIMenu::*button;
  sf::Ref<sf::Text> UIMenu::*price;
  sf::Ref<sf::Text> UIMenu::*lvl;
};

// The order matters: tests use index 0 as the ally upgrade and index 1 as the HP upgrade.
const Upgrade kUpgrades[] = {
    {"Ally", "upgradeAlly", &GameManager::UpgradeAlly, &UIMenu::upAlly, &UIMenu::allyPrice, &UIMenu::allyLvl},
    {"HP", "upgradeHP", &GameManager::UpgradeHP, &UIMenu::upHP, &UIMenu::HPPrice, &UIMenu::HPLvl},
    {"Coin", "upgradeCoin", &GameManager::UpgradeCoin, &UIMenu::upCoin, &UIMenu::coinPrice, &UIMenu::coinLvl},
};

/// The opacity of the tag behind an upgrade's price.
float TagOpacity(const sf::Ref<sf::Text>& price) {
  // The tag is the object directly above the price text, so the image must sit on that parent.
  return price->transform().parent()->object().Get<sf::Image>()->alpha();
}

std::string Tap(const Upgrade& u) { return std::string("tap Canvas/MainMenu/Upgrades/") + u.name + "\nframes 2\n"; }

using UIMenuTest = MenuGame;

TEST_F(UIMenuTest, ANewProfileShowsAHundredCoinsAndEveryUpgradeAtLevelOneUnaffordable) {
  EXPECT_EQ(Shown(menu().money), "100");
  for (const Upgrade& u : kUpgrades) {
    SCOPED_TRACE(u.name);
    EXPECT_EQ(Shown(menu().*u.price), "250");
    EXPECT_EQ(Shown(menu().*u.lvl), "1");
    ASSERT_TRUE(menu().*u.button);
    EXPECT_FALSE((menu().*u.button)->interactable());
  }
}

TEST_F(UIMenuTest, BuyingWithExactlyThePriceSpendsItAllAndDisablesEveryUpgrade) {
  for (const Upgrade& u : kUpgrades) {
    SCOPED_TRACE(u.name);
    // Every pass starts from fresh values, because the pass before spent all the coins and raised
    // one level. The arguments are the coins, then the ally, HP and coin levels.
    SetProfile(250, 1, 1, 1);
    ASSERT_TRUE((menu().*u.button)->interactable());
    // Counted after the profile is set, so that only what the tap causes is measured.
    const std::size_t writes = Count("profile");
    const std::size_t sounds = Count("sound");
    ASSERT_TRUE(Play(Tap(u)));
    EXPECT_EQ(gm().Money(), 0);
    EXPECT_EQ((gm().*u.level)(), 2);
    // Coins first, then the level: two stored writes.
    const auto keys = Traced("profile", "key");
    // Stops the test here on a wrong count, since the next two checks index the list at writes and
    // writes + 1.
    ASSERT_EQ(keys.size(), writes + 2);
    EXPECT_EQ(keys[writes], "money");
    EXPECT_EQ(keys[writes + 1], u.key);
    ASSERT_EQ(Count("sound"), sounds + 1);
    EXPECT_EQ(Traced("sound", "clip").back(), "Upgrade");
    EXPECT_EQ(Pulses().back(), 25);
    EXPECT_EQ(Shown(menu().money), "0");
    EXPECT_EQ(Shown(menu().*u.price), "400");
    EXPECT_EQ(Shown(menu().*u.lvl), "2");
    for (const Upgrade& other : kUpgrades) EXPECT_FALSE((menu().*other.button)->interactable()) << other.name;
  }
}

TEST_F(UIMenuTest, APurchaseRefreshesTheOtherButtonsByTheCoinsLeft) {
  SetProfile(600, 1, 1, 1);
  ASSERT_TRUE(Play(Tap(kUpgrades[0])));  // 350 left: the HP and coin steps (250) still fit
  EXPECT_FALSE(menu().upAlly->interactable()) << "the next ally step costs 400";
  EXPECT_EQ(Shown(menu().allyPrice), "400");
  EXPECT_TRUE(menu().upHP->interactable());
  EXPECT_TRUE(menu().upCoin->interactable());
  ASSERT_TRUE(Play(Tap(kUpgrades[1])));  // 100 left: nothing fits any more
  EXPECT_EQ(gm().Money(), 100);
  for (const Upgrade& u : kUpgrades) EXPECT_FALSE((menu().*u.button)->interactable()) << u.name;
  EXPECT_EQ(Shown(menu().coinPrice), "250") << "the coin upgrade was not bought";
}

TEST_F(UIMenuTest, ARefusedPurchaseOnlySoundsAndVibrates) {
  struct Case {
    const char* why;
    int money;
    int level;
  };
  // Each case fails by the narrowest margin or by the cap alone: 249 against a price of 250, 849
  // against 850, and level 6 with far more coins than any step costs.
  const Case cases[] = {{"one coin short", 249, 1}, {"at the cap", 100000, 6}, {"short at level 5", 849, 5}};
  for (const Upgrade& u : kUpgrades) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(u.name) + ": " + c.why);
      SetProfile(c.money, c.level, c.level, c.level);
      const std::size_t writes = Count("profile");
      const std::size_t pulses = Pulses().size();
      // Called as its button would call it: the button itself is off in these cases.
      EXPECT_FALSE((menu().*u.button)->interactable());
      // The key is a C string, so one side is made a std::string to compare the text and not the
      // addresses. Exactly one of the three calls runs per row, which the single pulse expected
      // below relies on.
      if (u.key == std::string("upgradeAlly")) menu().UpgradeAlly();
      if (u.key == std::string("upgradeHP")) menu().UpgradeHP();
      if (u.key == std::string("upgradeCoin")) menu().UpgradeCoin();
      EXPECT_EQ(Count("profile"), writes) << "nothing is stored";
      EXPECT_EQ(gm().Money(), c.money);
      EXPECT_EQ((gm().*u.level)(), c.level);
      // A successful purchase ends with the same sound and pulse, so the refusal shows only in the
      // unchanged writes, coins and level.
      EXPECT_EQ(Traced("sound", "clip").back(), "Upgrade");
      ASSERT_EQ(Pulses().size(), pulses + 1);
      EXPECT_EQ(Pulses().back(), 25);
    }
  }
}

TEST_F(UIMenuTest, TheLastStepCostsEightHundredFiftyAndThenTheUpgradeReadsMaxWhateverTheCoins) {
  for (const Upgrade& u : kUpgrades) {
    SCOPED_TRACE(u.name);
    SetProfile(850, 5, 5, 5);
    EXPECT_EQ(Shown(menu().*u.price), "850");
    EXPECT_EQ(Shown(menu().*u.lvl), "5");
    ASSERT_TRUE(Play(Tap(u)));
    EXPECT_EQ(gm().Money(), 0);
    EXPECT_EQ((gm().*u.level)(), 6);
    EXPECT_EQ(Shown(menu().*u.price), "MAX");
    EXPECT_EQ(Shown(menu().*u.lvl), "MAX");
    // With a million coins, only the cap can still keep the button off.
    gm().SetMoney(1000000);
    // The coins were set directly on the manager, so the menu is entered again before its texts
    // and buttons are read.
    ui().UIState(UISTATE::MENU, 0);
    game.runtime().RunFrames(2);
    EXPECT_FALSE((menu().*u.button)->interactable());
    EXPECT_EQ(Shown(menu().*u.price), "MAX");
    EXPECT_EQ(Shown(menu().money), "1000000") << "plain digits, no grouping or suffix";
  }
}

TEST_F(UIMenuTest, APriceTagFadesWhileItsUpgradeCannotBeBought) {
  for (const Upgrade& u : kUpgrades) EXPECT_FLOAT_EQ(TagOpacity(menu().*u.price), 0.4f) << u.name;
  SetProfile(250, 1, 6, 1);
  EXPECT_FLOAT_EQ(TagOpacity(menu().allyPrice), 1.0f);
  EXPECT_FLOAT_EQ(TagOpacity(menu().HPPrice), 0.4f) << "at the cap";
  // The ally tag has now gone from faded to full and back. Multiplying the opacity on every
  // refresh would drift, for example to 0.4 * 0.4 = 0.16, and fail here.
  SetProfile(0, 1, 1, 1);
  EXPECT_FLOAT_EQ(TagOpacity(menu().allyPrice), 0.4f) << "faded again, not faded twice";
}

TEST_F(UIMenuTest, PricesRiseByOneHundredFiftyAStep) {
  const std::pair<int, const char*> steps[] = {{1, "250"}, {2, "400"}, {3, "550"}, {4, "700"}, {5, "850"}, {6, "MAX"}};
  for (auto [level, price] : steps) {
    // With no coins at all, the price shown must depend on the level alone.
    SetProfile(0, level, level, level);
    EXPECT_EQ(Shown(menu().allyPrice), price) << level;
    EXPECT_EQ(Shown(menu().HPPrice), price) << level;
    EXPECT_EQ(Shown(menu().coinPrice), price) << level;
  }
  // The full path from level 1 to the cap: 250 + 400 + 550 + 700 + 850 = 2750.
  EXPECT_EQ(UIMenu::Price(1) + UIMenu::Price(2) + UIMenu::Price(3) + UIMenu::Price(4) + UIMenu::Price(5), 2750);
}

TEST_F(UIMenuTest, ADamagedLevelBelowOneCostsTheFirstStepInsteadOfPayingThePlayer) {
  // Unclamped, the price rule would give 250 + 150 * (-3 - 1) = -350 at level -3, and buying would
  // add coins. With the first step's price, 300 - 250 leaves 50 and the level rises by one to -2.
  SetProfile(300, -3, 1, 1);
  EXPECT_EQ(Shown(menu().allyPrice), "250");
  EXPECT_EQ(Shown(menu().allyLvl), "-3") << "the stored level itself";
  menu().UpgradeAlly();
  EXPECT_EQ(gm().Money(), 50);
  EXPECT_EQ(gm().UpgradeAlly(), -2);
}

// The leader counts the starting soldiers it has made.
template <class Buy>
void ExpectOneSoldierAdded(Player& leader, Buy buy) {
  // The purchase is passed in as a callable so that the count is read right before and right after
  // it.
  const int before = leader.allyCount;
  buy();
  EXPECT_EQ(leader.allyCount, before + 1) << "one soldier added, the others kept";
}

TEST_F(UIMenuTest, TheAllyUpgradeReachesTheLeaderOfTheWaitingSquad) {
  // Either link may be null, so the assertion below must come before the leader is dereferenced.
  Player* leader = gm().LevelController() ? gm().LevelController()->player.Get() : nullptr;
  ASSERT_NE(leader, nullptr) << "the level behind the menu has its leader";
  SetProfile(250, 1, 1, 1);
  // Uses EXPECT_TRUE because a failed ASSERT_TRUE would return only from the lambda and let the
  // test go on.
  ExpectOneSoldierAdded(*leader, [this] { EXPECT_TRUE(Play(Tap(kUpgrades[0]))); });
  EXPECT_EQ(gm().UpgradeAlly(), 2);
}

TEST_F(UIMenuTest, PlayStartsTheLevelAndReportsItsStart) {
  gm().SetLevel(12);
  ASSERT_TRUE(
      Play("tap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"
           "expect-event analytics kind=start name=Level12\nexpect-event sound clip=Accept\n"));
  EXPECT_EQ(Pulses().back(), 25);
  EXPECT_TRUE(ui().gameplay->shown());
  EXPECT_FALSE(ui().mainMenu->shown());
}

TEST_F(UIMenuTest, SettingsAndShopOpenTheirScreens) {
  const std::pair<const char*, const char*> buttons[] = {{"Settings", "SETTINGS"}, {"Shop", "SHOP"}};
  for (auto [button, state] : buttons) {
    SCOPED_TRACE(button);
    // The pass before left another screen open, so the menu must be back before its next button
    // can be tapped.
    ui().UIState(UISTATE::MENU, 0);
    game.runtime().RunFrames(2);
    const std::size_t pulses = Pulses().size();
    ASSERT_TRUE(Play(std::string("tap Canvas/MainMenu/") + button + "\nframes 3\nexpect-state " + state + "\n"));
    EXPECT_EQ(Traced("sound", "clip").back(), "Accept");
    ASSERT_EQ(Pulses().size(), pulses + 1);
    EXPECT_EQ(Pulses().back(), 25);
  }
}

}  // namespace
}  // namespace squadfire::test
