// The twelve screens: each is created under a canvas without a warning and carries the screen
// component the screen manager picks out of it, and the details their code depends on hold.
#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/WidgetRect.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

class Screens : public ContentFixture {
 protected:
  Screens() {
    canvas_ = &scene().CreateObject("Canvas");
    canvas_->Attach<sf::Canvas>();
  }

  /// The screen `name` created under the canvas, shown; fails the test when it is not created.
  sf::SceneObject* Create(const std::string& name) {
    sf::SceneObject* screen = assets().Spawn("Prefabs/UI/" + name, &canvas_->transform());
    EXPECT_NE(screen, nullptr) << name;
    return screen;
  }

  sf::SceneObject* canvas_ = nullptr;
};

struct ScreenCase {
  const char* asset;
  const char* component;  // the screen component on its root ("" for none)
};

TEST_F(Screens, EachScreenIsCreatedWithItsComponentAndNoWarning) {
  const std::vector<ScreenCase> cases = {
      {"Loading", "UILoading"}, {"MainMenu", "UIMenu"},     {"Gameplay", "UIGameplay"},     {"Tutorial", ""},
      {"Shop", "UIShop"},       {"Settings", "UISettings"}, {"Revive", "UIRevive"},         {"Win", "UIWin"},
      {"Lose", "UILose"},       {"Leave", "UILeave"},       {"Transition", "UITransition"}, {"Raycast", "InputBlocker"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.asset);
    sf::SceneObject* screen = Create(c.asset);
    ASSERT_NE(screen, nullptr);
    if (*c.component) {
      EXPECT_NE(ComponentNamed(*screen, c.component), nullptr);
    }
    // Screens fill the canvas, whatever the phone's shape.
    auto* rect = screen->Get<sf::WidgetRect>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(rect->anchorMin(), sf::Vec2(0, 0));
    EXPECT_EQ(rect->anchorMax(), sf::Vec2(1, 1));
    EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
    warnings_.Clear();
    scene().DestroyNow(screen);
  }
}

TEST_F(Screens, ScreensWithAClosingAnimationCarryAnAnimator) {
  for (const char* name : {"Loading", "Settings", "Leave"}) {
    sf::SceneObject* screen = Create(name);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(ComponentNamed(*screen, "Animator"), nullptr) << name;
  }
}

// The transition fades its logo in from the asset's alpha, and the blocker must take every tap.
TEST_F(Screens, TransitionLogoStartsClearAndTheBlockerCoversTheScreen) {
  sf::SceneObject* transition = Create("Transition");
  ASSERT_NE(transition, nullptr);
  sf::SceneObject* logo = scene().Find("Canvas/Transition/Logo");
  ASSERT_NE(logo, nullptr);
  ASSERT_NE(logo->Get<sf::Image>(), nullptr);
  EXPECT_EQ(logo->Get<sf::Image>()->alpha(), 0.0f);

  sf::SceneObject* raycast = Create("Raycast");
  ASSERT_NE(raycast, nullptr);
  auto* blocker = raycast->Get<sf::InputBlocker>();
  ASSERT_NE(blocker, nullptr);
  EXPECT_TRUE(blocker->coversScreen());
}

// The settings code applies a stored "off" by switching a switch off, so both must start on, with
// the knob where the code puts it for "on".
TEST_F(Screens, SettingsSwitchesStartOn) {
  ASSERT_NE(Create("Settings"), nullptr);
  for (const char* row : {"Sound", "Vibration"}) {
    SCOPED_TRACE(row);
    sf::SceneObject* sw = scene().Find(std::string("Canvas/Settings/Panel/") + row + "/Switch");
    ASSERT_NE(sw, nullptr);
    ASSERT_NE(sw->Get<sf::Toggle>(), nullptr);
    EXPECT_TRUE(sw->Get<sf::Toggle>()->isOn());
    sf::SceneObject* handle = scene().Find(std::string("Canvas/Settings/Panel/") + row + "/Switch/Handle");
    ASSERT_NE(handle, nullptr);
    EXPECT_NEAR(handle->transform().localPosition().x, 22.6f, 1e-4f);
    sf::SceneObject* on = scene().Find(std::string("Canvas/Settings/Panel/") + row + "/Switch/BackgroundOn");
    ASSERT_NE(on, nullptr);
    EXPECT_EQ(on->Get<sf::Image>()->alpha(), 1.0f);
  }
}

// The shop reads each button's lock overlay as its second child and rolls over six colours.
TEST_F(Screens, ShopHasSixButtonsPerTabEachWithALockOverlayAsSecondChild) {
  ASSERT_NE(Create("Shop"), nullptr);
  for (const char* grid : {"Canvas/Shop/HatTab/HatGrid", "Canvas/Shop/ColorTab/ColorGrid"}) {
    SCOPED_TRACE(grid);
    sf::SceneObject* tab = scene().Find(grid);
    ASSERT_NE(tab, nullptr);
    ASSERT_EQ(tab->transform().children().size(), 6u);
    for (sf::Transform* button : tab->transform().children()) {
      EXPECT_NE(button->object().Get<sf::Toggle>(), nullptr) << button->object().name();
      EXPECT_NE(button->object().Get<sf::Image>(), nullptr) << button->object().name();
      ASSERT_GE(button->children().size(), 2u);
      sf::SceneObject& lock = button->children()[1]->object();
      EXPECT_EQ(lock.name(), "Lock");
      EXPECT_NE(lock.Get<sf::Image>(), nullptr);
    }
  }
}

TEST_F(Screens, CoinScreensHaveSixHiddenFlyingCoins) {
  for (const char* name : {"Win", "Lose", "Shop"}) {
    SCOPED_TRACE(name);
    ASSERT_NE(Create(name), nullptr);
    sf::SceneObject* coins = scene().Find(std::string("Canvas/") + name + "/FlyingCoins");
    ASSERT_NE(coins, nullptr);
    ASSERT_EQ(coins->transform().children().size(), 6u);
    for (sf::Transform* coin : coins->transform().children()) EXPECT_FALSE(coin->object().shownSelf());
  }
}

}  // namespace
}  // namespace squadfire::test
