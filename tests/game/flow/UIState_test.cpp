// The screen switch: what each state shows, hides and informs, its real-time delay behind the
// input blocker, and the small operations around it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "engine/core/Clock.h"
#include "game/services/AdsManager.h"
#include "tests/game/flow/ScreenFlowFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Requests screen states on a booted screen manager, lets frames or real time pass, then compares
// visibility, the current state, the trace and the log with what each state should do. A request
// only takes effect in a later frame, so the tests check once while the input blocker is up and
// again after the switch.
class UIStateTest : public ScreenFlowTest {
 protected:
  /// Every screen by the name of its asset.
  std::map<std::string, sf::Ref<sf::SceneObject>*> Screens() {
    // The keys must match the names used in the case table. The blocker is left out because it
    // follows its own rule and is checked separately.
    UIManager& u = ui();
    return {{"Loading", &u.loadingScreen},
            {"MainMenu", &u.mainMenu},
            {"Gameplay", &u.gameplay},
            {"Tutorial", &u.tutorial},
            {"Shop", &u.shop},
            {"Settings", &u.settings},
            {"Revive", &u.revive},
            {"Win", &u.win},
            {"Lose", &u.lose},
            {"Leave", &u.leave},
            {"Transition", &u.transition}};
  }
  // An empty reference counts as not shown, the same as a hidden screen.
  bool Shown(const sf::Ref<sf::SceneObject>& screen) const { return screen && screen->shownSelf(); }
};

TEST_F(UIStateTest, EachStateShowsHidesAndInformsItsScreensInTurn) {
  struct Case {
    const char* name;
    UISTATE state;
    bool hideGameplay;
    // Hiding the screen a state is meant to open proves that the switch shows it, while starting
    // the others shown proves which ones it hides. For WIN, Win goes from hidden to shown, and
    // Gameplay and Lose go from shown to hidden.
    std::set<std::string> startHidden;  // every other screen starts shown
    std::set<std::string> hiddenAfter;  // every other screen ends shown
    const char* informed;               // the screen whose EnableUI runs, or ""
    bool resetsTimeScale;
  };
  const std::vector<Case> cases = {
      {"menu hides all but revive",
       UISTATE::MENU,
       false,
       {},
       {"Loading", "Leave", "Gameplay", "Shop", "Settings", "Win", "Lose"},
       "UIMenu",
       false},
      {"leave only adds its dialog", UISTATE::LEAVE, false, {"Leave"}, {}, "", false},
      {"in game",
       UISTATE::INGAME,
       false,
       {"Gameplay"},
       {"Win", "Lose", "MainMenu", "Shop", "Revive"},
       "UIGameplay",
       true},
      {"in game with the HUD held back",
       UISTATE::INGAME,
       true,
       {"Gameplay"},
       {"Win", "Lose", "MainMenu", "Shop", "Revive", "Gameplay"},
       "UIGameplay",
       true},
      {"settings over the menu", UISTATE::SETTINGS, false, {"Settings"}, {}, "", false},
      {"win", UISTATE::WIN, false, {"Win"}, {"Gameplay", "Lose"}, "UIWin", true},
      {"lose", UISTATE::LOSE, false, {"Lose"}, {"Gameplay", "Win", "Revive"}, "UILose", true},
      {"shop", UISTATE::SHOP, false, {"Shop"}, {}, "UIShop", false},
      {"revive", UISTATE::REVIVE, false, {"Revive"}, {"Gameplay"}, "UIRevive", false},
      {"unknown value", static_cast<UISTATE>(42), false, {}, {}, "", false},
  };
  Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one boot, so visibility, the HUD flag and the time scale are set again here
    // to keep one case from leaking into the next.
    for (auto& [name, screen] : Screens()) (*screen)->SetShown(!c.startHidden.count(name));
    game().isHideGameplay = c.hideGameplay;
    // A quarter differs from the normal scale of 1, so a state that resets the scale can be told
    // from one that leaves it alone.
    runtime().clock().SetTimeScale(0.25f);
    // Created anew for each case, so the EnableUI count below covers just this switch.
    LogRecorder log;
    ui().UIState(c.state, 0);
    // Even with a delay of 0 the switch does not happen inside the call; the blocker is already up
    // when it returns.
    EXPECT_TRUE(Shown(ui().raycast)) << "input is blocked until the switch";
    runtime().RunFrames(2);
    for (auto& [name, screen] : Screens()) EXPECT_EQ(Shown(*screen), !c.hiddenAfter.count(name)) << name;
    EXPECT_FALSE(Shown(ui().raycast));
    EXPECT_EQ(ui().currState, c.state);
    EXPECT_EQ(States().back(), ToString(c.state));
    const bool informs = *c.informed != '\0';
    EXPECT_EQ(log.CountAny(".EnableUI"), informs ? 1 : 0) << "at most one screen is informed";
    // The count alone would accept the wrong screen, so the expected one is also looked up by
    // name. With the HUD held back, UIGameplay is still informed although its screen stays hidden.
    EXPECT_TRUE(!informs || log.IndexOf(std::string(c.informed) + ".EnableUI") >= 0) << c.informed;
    EXPECT_FLOAT_EQ(runtime().clock().timeScale(), c.resetsTimeScale ? 1.0f : 0.25f);
  }
}

TEST_F(UIStateTest, TheSwitchWaitsInRealTimeBehindTheBlockerEvenAtTimeScaleZero) {
  Boot();
  runtime().clock().SetTimeScale(0);
  ui().UIState(UISTATE::SHOP, 0.5f);
  // The two checks fall at 0.45 s and 0.55 s, on either side of the 0.5 s delay, while game time
  // stands still.
  RunSeconds(0.45);
  EXPECT_TRUE(Shown(ui().raycast));
  EXPECT_FALSE(Shown(ui().shop));
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  RunSeconds(0.1);
  EXPECT_FALSE(Shown(ui().raycast));
  EXPECT_TRUE(Shown(ui().shop));
  EXPECT_EQ(ui().currState, UISTATE::SHOP);
}

TEST_F(UIStateTest, TwoRequestsBothRunInTheOrderTheirDelaysEnd) {
  Boot();
  ui().UIState(UISTATE::SETTINGS, 0.3f);
  ui().UIState(UISTATE::LEAVE, 0.1f);
  // LEAVE is due at 0.1 s and SETTINGS at 0.3 s, so the checks at 0.2 s and 0.4 s each follow one
  // switch. The later request does not cancel the earlier one.
  RunSeconds(0.2);
  EXPECT_EQ(ui().currState, UISTATE::LEAVE);
  EXPECT_FALSE(Shown(ui().raycast)) << "the first switch to run hides the blocker";
  RunSeconds(0.2);
  EXPECT_EQ(States(), (std::vector<std::string>{"MENU", "LEAVE", "SETTINGS"}));
  // Neither state hides a screen, so both end up on top of the menu.
  EXPECT_TRUE(Shown(ui().leave) && Shown(ui().settings) && Shown(ui().mainMenu));
}

TEST_F(UIStateTest, TheTutorialIsOnlyEverShownAndTheBlockerFollowsRaycastTarget) {
  Boot();
  ui().SetActiveTutorial(false);
  EXPECT_FALSE(Shown(ui().tutorial));
  ui().SetActiveTutorial(true);
  EXPECT_TRUE(Shown(ui().tutorial));
  ui().SetActiveTutorial(false);
  EXPECT_TRUE(Shown(ui().tutorial)) << "false does not hide a shown tutorial";
  ui().RaycastTarget(true);
  EXPECT_TRUE(Shown(ui().raycast));
  ui().RaycastTarget(false);
  EXPECT_FALSE(Shown(ui().raycast));
}

TEST_F(UIStateTest, EnteringTheMenuTheLevelAndItsEndAsksTheAdsFacade) {
  Boot();
  // Collects the actions traced for one ad format in the order they happened, so the tests can
  // check sequences as well as presence.
  auto adActions = [&](const char* format) {
    std::vector<std::string> out;
    for (auto& e : trace().Events("ad")) {
      if (e["format"] == format) out.push_back(e["action"].get<std::string>());
    }
    return out;
  };
  EXPECT_EQ(adActions("rewarded").front(), "load") << "the boot's menu asks for a rewarded ad";
  EXPECT_TRUE(adActions("interstitial").empty());
  ui().UIState(UISTATE::INGAME, 0);
  RunSeconds(1);  // the simulated network takes 0.5 s to fill
  EXPECT_EQ(adActions("interstitial"), (std::vector<std::string>{"load", "loaded"}));
  // Set before the win state is entered, so that the interstitial loaded during play is shown
  // there. The show is the third entry, after load and loaded.
  AdsManager::Instance()->playCount = 1;
  ui().UIState(UISTATE::WIN, 0);
  runtime().RunFrames(2);
  EXPECT_EQ(adActions("interstitial").at(2), "show");
}

}  // namespace
}  // namespace squadfire::test
