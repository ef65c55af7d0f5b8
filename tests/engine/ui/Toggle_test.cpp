// Toggles and toggle groups: clicks, listeners, exclusivity and switching off.
#include "engine/ui/Toggle.h"

#include <gtest/gtest.h>

#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiFixture.h"

namespace sf {
namespace {

// Drives three toggles in one group through simulated taps and direct calls, then checks their
// states and what their listeners heard. The listeners all append to one shared list, so a test
// can check the order across toggles as well as the counts. Several tests clear that list after
// their setup steps, so that what it holds at the end comes from the step under test.
struct ToggleFixture : test::UiFixture {
  ToggleGroup* group = canvasObject.Attach<ToggleGroup>();
  std::vector<Toggle*> toggles;
  std::vector<std::pair<int, bool>> heard;  // (toggle index, new value) in the order heard

  void SetUp() override {
    for (int i = 0; i < 3; ++i) {
      // Centres fall at x = 200, 500 and 800 with a width of 200, so there are gaps of 100 between
      // the rectangles and a tap on one centre cannot land on a neighbour.
      SceneObject& o = Widget("Toggle" + std::to_string(i), {200.0f + 300 * i, 500}, {200, 100});
      o.Attach<Image>();
      Toggle* t = o.Attach<Toggle>();
      t->SetGroup(group);
      t->AddListener([this, i](bool on) { heard.push_back({i, on}); });
      toggles.push_back(t);
    }
  }
  Vec2 CenterOf(int i) { return toggles[i]->object().Get<WidgetRect>()->ScreenCenter(); }
  std::vector<bool> States() {
    std::vector<bool> out;
    for (Toggle* t : toggles) out.push_back(t->isOn());
    return out;
  }
};

TEST_F(ToggleFixture, ClickingOneTurnsTheOthersOffAndNotifiesThem) {
  Tap(CenterOf(0));
  EXPECT_EQ(States(), (std::vector<bool>{true, false, false}));
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, true}}));

  heard.clear();
  Tap(CenterOf(2));
  EXPECT_EQ(States(), (std::vector<bool>{false, false, true}));
  // The one that went off hears first, then the one clicked.
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{0, false}, {2, true}}));
  EXPECT_EQ(group->OnToggle(), toggles[2]);
}

TEST_F(ToggleFixture, ClickOnTheToggleThatIsOnKeepsItOnUnlessSwitchingOffIsAllowed) {
  Tap(CenterOf(1));
  heard.clear();
  Tap(CenterOf(1));
  EXPECT_TRUE(toggles[1]->isOn());
  EXPECT_TRUE(heard.empty());

  group->SetAllowSwitchOff(true);
  Tap(CenterOf(1));
  EXPECT_FALSE(group->AnyOn());
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{1, false}}));
}

TEST_F(ToggleFixture, SettingWithoutNotifyTellsNobody) {
  toggles[0]->SetIsOn(true);
  heard.clear();
  // The silence covers both sides of the change: the group pushes toggle 0 off, and its listener
  // hears nothing either.
  toggles[1]->SetIsOn(true, /*notify=*/false);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleFixture, CodeMayTurnEveryToggleOff) {
  toggles[2]->SetIsOn(true);
  heard.clear();
  group->TurnAllOff();
  EXPECT_EQ(States(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(heard, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(ToggleFixture, JoiningWhileOnSettlesTheGroupQuietly) {
  toggles[0]->SetIsOn(true);
  toggles[1]->SetGroup(nullptr);
  toggles[1]->SetIsOn(true);  // outside the group: both on
  EXPECT_TRUE(toggles[0]->isOn());
  heard.clear();
  // The newcomer wins: toggle 1 stays on and toggle 0 goes off, with neither listener told.
  toggles[1]->SetGroup(group);
  EXPECT_EQ(States(), (std::vector<bool>{false, true, false}));
  EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleFixture, DestroyedToggleLeavesItsGroup) {
  scene.Destroy(&toggles[2]->object());
  runtime.RunFrame();
  // The frame has carried out the destruction, so the last pointer dangles and must go before the
  // lists are compared.
  toggles.pop_back();
  EXPECT_EQ(group->toggles(), toggles);
  toggles[0]->SetIsOn(true);
  EXPECT_EQ(group->OnToggle(), toggles[0]);
}

TEST_F(ToggleFixture, NonInteractableToggleIgnoresClicks) {
  toggles[0]->SetInteractable(false);
  Tap(CenterOf(0));
  toggles[0]->Click();
  EXPECT_FALSE(toggles[0]->isOn());
  EXPECT_TRUE(heard.empty());
}

TEST_F(ToggleFixture, CheckMarkShowsOnlyWhileOn) {
  // (100, 50) is the middle of the 200 by 100 toggle, so the mark lies right under a tap at
  // CenterOf(0).
  SceneObject& mark = Widget("Check", {100, 50}, {40, 40}, &toggles[0]->transform());
  Image* check = mark.Attach<Image>();
  toggles[0]->SetGraphic(check);
  EXPECT_FALSE(check->enabled());
  Tap(CenterOf(0));  // lands on the check mark's rectangle: hidden, so the toggle's own image
  EXPECT_TRUE(check->enabled());
  // Toggle 0 goes off through the group here, not through a tap, and its mark must still follow.
  toggles[1]->SetIsOn(true);
  EXPECT_FALSE(check->enabled());
}

}  // namespace
}  // namespace sf
