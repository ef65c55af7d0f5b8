// The shop's side of a treasure hat: the grant marks and counts the hat, stores the flags, equips
// it, and refreshes the hat buttons: every owned hat unlocked, the new one on and framed as worn,
// its check mark the only one shown, and the hat preview wearing it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"
#include "tests/game/screens/SkinFixture.h"

namespace squadfire::test {
namespace {

class TreasureGrant : public SkinFixture {
 protected:
  /// Six hat buttons as the shop's asset lays them out (frame, toggle in the tab's group,
  /// SkinButton, an icon, the lock overlay and the check mark), all locked, and a hat preview.
  void BuildHatTab() {
    UIShop& shop = Shop();
    for (const char* name : {"normal", "equipped", "locked"}) {
      auto sprite = std::make_shared<sf::Sprite>();
      sprite->path = name;
      shop.skinSpr.push_back(sprite);
    }
    sf::SceneObject& grid = scene().CreateObject("HatGrid");
    grid.transform().SetParent(&shop.transform());
    sf::ToggleGroup* group = grid.Attach<sf::ToggleGroup>();
    shop.toggleGroup = group;
    for (int i = 0; i < 6; ++i) {
      sf::SceneObject& b = scene().CreateObject("Hat" + std::to_string(i));
      b.transform().SetParent(&grid.transform());
      b.Attach<sf::Image>()->SetSprite(shop.skinSpr[2]);
      sf::Toggle* toggle = b.Attach<sf::Toggle>();
      toggle->SetInteractable(false);
      toggle->SetGroup(group);
      auto* item = b.Attach<SkinButton>();
      item->skinID = i;
      item->selectedSkinToggle = toggle;
      sf::SceneObject* parts[3] = {};
      const char* partNames[3] = {"Icon", "Lock", "Check"};
      for (int p = 0; p < 3; ++p) {
        parts[p] = &scene().CreateObject(partNames[p]);
        parts[p]->transform().SetParent(&b.transform());
      }
      item->locked = parts[1];
      parts[2]->SetShown(false);
      shop.skin.emplace_back(&b);
      shop.usedSkinCheck.emplace_back(parts[2]);
    }
    // Hat 0 is owned and worn from the start.
    Unlocked(0);
    ToggleOf(0)->SetIsOn(true, false);
    shop.usedSkinCheck[0]->SetShown(true);

    SkinPreview* preview = &HatPreview();
    gm().skinPreview = preview;
  }
  SkinButton* ItemOf(int i) { return Shop().skin[static_cast<std::size_t>(i)]->Get<SkinButton>(); }
  sf::Toggle* ToggleOf(int i) { return ItemOf(i)->selectedSkinToggle.Get(); }
  const std::string& FrameOf(int i) {
    return Shop().skin[static_cast<std::size_t>(i)]->Get<sf::Image>()->sprite()->path;
  }
  void Unlocked(int i) {
    ItemOf(i)->locked->SetShown(false);
    ToggleOf(i)->SetInteractable(true);
    Shop().skin[static_cast<std::size_t>(i)]->Get<sf::Image>()->SetSprite(Shop().skinSpr[0]);
  }
};

TEST_F(TreasureGrant, UnlocksEveryOwnedHatAndWearsTheNewOne) {
  BuildHatTab();
  Own({1, 4});  // hat 4 owned through the flags, its button not refreshed yet
  Unlocked(1);
  gm().SetTotalSkin(1);
  gm().SetTreasureSkin(1);  // hat 2 is granted

  Shop().UnlockTreasureSkin();

  EXPECT_EQ(gm().SkinUsed(), 2);
  EXPECT_EQ(gm().TotalSkin(), 2);
  EXPECT_EQ(gm().TreasureSkin(), 1) << "the panel moves the progress on, not the shop";
  EXPECT_EQ(StoredHat(2), 1);
  const std::vector<bool> unlocked = {true, true, true, false, true, false};
  const std::vector<std::string> frames = {"normal", "normal", "equipped", "locked", "normal", "locked"};
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("hat button " + std::to_string(i));
    EXPECT_EQ(!ItemOf(i)->locked->shownSelf(), unlocked[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ToggleOf(i)->interactable(), unlocked[static_cast<std::size_t>(i)]);
    EXPECT_EQ(FrameOf(i), frames[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ToggleOf(i)->isOn(), i == 2);
    EXPECT_EQ(Shop().usedSkinCheck[static_cast<std::size_t>(i)]->shownSelf(), i == 2);
  }
  const std::vector<sf::Ref<sf::SceneObject>>& hats = gm().skinPreview->skinObj;
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(hats[static_cast<std::size_t>(h)]->shownSelf(), h == 2) << h;
}

TEST_F(TreasureGrant, AStepPastTheLastTreasureHatGrantsNothing) {
  BuildHatTab();
  Own({1, 2, 3, 4, 5});
  gm().SetTotalSkin(5);
  gm().SetSkinUsed(3);
  for (int step : {5, 10, -2}) {
    gm().SetTreasureSkin(step);
    Shop().UnlockTreasureSkin();
    EXPECT_EQ(gm().TotalSkin(), 5) << step;
    EXPECT_EQ(gm().SkinUsed(), 3) << step;
  }
}

TEST_F(TreasureGrant, AShopWithoutButtonsStillGrantsTheHat) {
  Shop();
  Own({});
  gm().SetTreasureSkin(0);
  Shop().UnlockTreasureSkin();
  EXPECT_TRUE(gm().skinBought[1]);
  EXPECT_EQ(gm().SkinUsed(), 1);
  EXPECT_EQ(gm().TotalSkin(), 1);
}

}  // namespace
}  // namespace squadfire::test
