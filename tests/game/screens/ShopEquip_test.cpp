// Equipping through the toggles: the lock state built at boot from the counts of hats and colours,
// an owned hat or colour worn by the squad and the preview at a tap with its frame and check mark,
// a locked one ignoring taps, and the stored choices put on at boot without a sound.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "tests/game/screens/ShopGame.h"

namespace squadfire::test {
namespace {

// The values Frame() is compared with. A button has one of the three looks, and equipped takes the
// place of normal on the one being worn.
constexpr int kNormal = 0, kEquipped = 1, kLocked = 2;

// Button 0 is open besides the owned ones, so a count of n opens buttons 0 to n. Two hats open 0,
// 1 and 2 and lock 3 to 5; one colour opens 0 and 1.
TEST_F(ShopTest, ButtonsUpToTheOwnedCountAreOpenAndTheRestLocked) {
  OpenShop({.totalSkin = 2, .totalSkinColor = 1, .skinUsed = 1, .skinUsedColor = 0, .ownedHats = {1, 2}});
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE("button " + std::to_string(i));
    const bool hatOpen = i <= 2;
    EXPECT_EQ(Locked(HatPath(i)), !hatOpen);
    EXPECT_EQ(HatToggle(i)->interactable(), hatOpen);
    // The worn button is tested first, since it is open too and would otherwise be expected to
    // look normal.
    EXPECT_EQ(Frame(HatPath(i)), i == 1 ? kEquipped : hatOpen ? kNormal : kLocked);
    EXPECT_EQ(Checked(HatPath(i)), i == 1);
    EXPECT_EQ(HatToggle(i)->isOn(), i == 1);
    const bool colourOpen = i <= 1;
    EXPECT_EQ(Locked(ColorPath(i)), !colourOpen);
    EXPECT_EQ(ColorToggle(i)->interactable(), colourOpen);
    EXPECT_EQ(Frame(ColorPath(i)), i == 0 ? kEquipped : colourOpen ? kNormal : kLocked);
    EXPECT_EQ(Checked(ColorPath(i)), i == 0);
  }
}

TEST_F(ShopTest, TappingAnOwnedHatWearsItAndMovesTheCheckMark) {
  OpenShop({.totalSkin = 2, .ownedHats = {1, 2}});
  const std::size_t from = Mark();
  ASSERT_TRUE(Play(Tap(HatPath(2)) + "frames 2\n"));
  EXPECT_EQ(gm().SkinUsed(), 2);
  // Only the last value stored matters here, however many writes the tap causes.
  EXPECT_EQ(WritesSince(from, "skinUsed").back(), 2);
  EXPECT_EQ(SoundsSince(from), std::vector<std::string>{"Accept"});
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(Checked(HatPath(i)), i == 2) << i;
    EXPECT_EQ(Frame(HatPath(i)), i == 2 ? kEquipped : kNormal) << i;
  }
  const auto& worn = gm().skinPreview->skinObj;
  // The preview's hats are indexed by hat number, so the loop starts at 1. Checking all five shows
  // that the earlier hat came off as well.
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(worn[static_cast<std::size_t>(h)]->shownSelf(), h == 2) << h;

  // Tapping the hat already worn changes nothing: one hat of the tab is always on.
  const std::size_t again = Mark();
  ASSERT_TRUE(Play(Tap(HatPath(2)) + "frames 2\n"));
  EXPECT_TRUE(WritesSince(again, "skinUsed").empty());
  EXPECT_TRUE(HatToggle(2)->isOn());
}

TEST_F(ShopTest, ALockedButtonEquipsNothingAndAnswersWithTheDeclineSound) {
  OpenShop({.totalSkin = 1, .ownedHats = {1}});
  // This mark spans both locked taps and the tab change between them, so the empty profile check
  // covers all three. The later mark narrows the vibration count to the colour tap.
  const std::size_t from = Mark();
  ASSERT_TRUE(Play(Tap(HatPath(4)) + "frames 2\n"));
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n"));
  const std::size_t colours = Mark();
  ASSERT_TRUE(Play(Tap(ColorPath(3)) + "frames 2\n"));
  EXPECT_TRUE(Since(from, "profile").empty());
  EXPECT_EQ(SoundsSince(from), (std::vector<std::string>{"Decline", "Accept", "Decline"}))
      << "a no for each locked one, the tab's yes between";
  EXPECT_EQ(Since(colours, "vibrate").size(), 1u);
  EXPECT_EQ(gm().SkinUsed(), 0);
  EXPECT_EQ(gm().SkinUsedColor(), 0);
}

TEST_F(ShopTest, TappingAnOwnedColourDressesTheColourPreview) {
  OpenShop({.totalSkinColor = 3});
  ASSERT_TRUE(Play(Tap("Tabs/Colors") + "wait 0.6\n"));
  // Set after the tab change, whose own Accept would otherwise be counted with that of the colour.
  const std::size_t from = Mark();
  ASSERT_TRUE(Play(Tap(ColorPath(3)) + "frames 2\n"));
  EXPECT_EQ(gm().SkinUsedColor(), 3);
  EXPECT_EQ(WritesSince(from, "skinUsedColor").back(), 3);
  EXPECT_EQ(SoundsSince(from), std::vector<std::string>{"Accept"});
  SkinPreview& preview = *gm().skinPreviewColor;
  ASSERT_TRUE(preview.charRender);
  // The colour must reach every material slot of the character, not just the first.
  for (const auto& material : preview.charRender->materials) EXPECT_EQ(material, preview.charMats[3]);
  EXPECT_TRUE(Checked(ColorPath(3)));
  EXPECT_FALSE(Checked(ColorPath(0)));
}

TEST_F(ShopTest, TheStoredHatAndColourArePutOnAtBootWithoutASound) {
  // The script passed here only waits for the menu. No button is tapped, so everything checked
  // below is the work of the boot.
  OpenShop({.totalSkin = 2, .totalSkinColor = 2, .skinUsed = 2, .skinUsedColor = 1, .ownedHats = {1, 2}}, 1,
           "wait-state MENU 20\n");
  for (const std::string& clip : SoundsSince(0)) EXPECT_NE(clip, "Accept") << "equipping makes no sound at boot";
  const auto& worn = gm().skinPreview->skinObj;
  for (int h = 1; h <= 5; ++h) EXPECT_EQ(worn[static_cast<std::size_t>(h)]->shownSelf(), h == 2) << h;
  SkinPreview& colour = *gm().skinPreviewColor;
  for (const auto& material : colour.charRender->materials) EXPECT_EQ(material, colour.charMats[1]);
  // The toggles must agree with the preview although no tap has set them.
  EXPECT_TRUE(HatToggle(2)->isOn());
  EXPECT_TRUE(ColorToggle(1)->isOn());
  EXPECT_TRUE(Checked(HatPath(2)));
  EXPECT_TRUE(Checked(ColorPath(1)));
}

}  // namespace
}  // namespace squadfire::test
