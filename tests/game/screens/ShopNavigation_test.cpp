// Leaving the shop and switching its tabs: Home goes back to the menu after a short pause with the
// accept sound, and each tab shows its own buttons and slides its own preview model to the middle.
#include <gtest/gtest.h>

#include "tests/game/screens/ShopGame.h"

namespace squadfire::test {
namespace {

TEST_F(ShopTest, HomeGoesBackToTheMenuAfterAShortPause) {
  OpenShop({});
  const std::size_t from = Mark();
  ASSERT_TRUE(Play("tap Canvas/Shop/Header/Home\nframes 2\nexpect-state SHOP\nwait-state MENU 2\n"));
  EXPECT_EQ(SoundsSince(from), std::vector<std::string>{"Accept"});
  const auto buzz = Since(from, "vibrate");
  ASSERT_EQ(buzz.size(), 1u);
  EXPECT_EQ(buzz[0]["ms"], 25);
  EXPECT_FALSE(Find(kShop)->shownSelf());
  EXPECT_TRUE(Find("Canvas/MainMenu")->shownSelf());
}

TEST_F(ShopTest, EachTabShowsItsButtonsAndSlidesItsPreviewToTheMiddle) {
  OpenShop({});
  SkinPreview* hats = gm().skinPreview.Get();
  SkinPreview* colours = gm().skinPreviewColor.Get();
  ASSERT_NE(hats, nullptr);
  ASSERT_NE(colours, nullptr);
  struct Step {
    const char* tab;
    bool hatsShown;
    float hatX;
    float colourX;
  };
  for (const Step step : {Step{"Tabs/Colors", false, -5, 0}, Step{"Tabs/Hats", true, 0, 5}}) {
    SCOPED_TRACE(step.tab);
    const std::size_t from = Mark();
    ASSERT_TRUE(Play(Tap(step.tab) + "wait 0.6\n"));
    EXPECT_EQ(SoundsSince(from), std::vector<std::string>{"Accept"});
    EXPECT_EQ(InShop("HatTab")->shownSelf(), step.hatsShown);
    EXPECT_EQ(InShop("ColorTab")->shownSelf(), !step.hatsShown);
    EXPECT_EQ(shop().hatBtn->interactable(), !step.hatsShown) << "the open tab's button is greyed";
    EXPECT_EQ(shop().colorBtn->interactable(), step.hatsShown);
    EXPECT_NEAR(hats->transform().localPosition().x, step.hatX, 1e-4);
    EXPECT_NEAR(colours->transform().localPosition().x, step.colourX, 1e-4);
  }
}

}  // namespace
}  // namespace squadfire::test
