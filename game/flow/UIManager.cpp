/*
 * Keeps one current UI state and shows or hides the screen objects to match. UIState() raises the
 * raycast object at once and schedules Switch() after the given delay; Switch() changes the
 * screens, records the state, lowers the raycast object and writes a trace entry. Frame() passes
 * the back key to BackKey(), which acts by currState and drops presses before boot is done or
 * while the raycast object is up.
 */
#include "game/flow/UIManager.h"

#include <nlohmann/json.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Input.h"
#include "engine/platform/Services.h"
#include "game/core/Chronos.h"
#include "game/flow/GameManager.h"
#include "game/flow/UITransition.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UILeave.h"
#include "game/screens/UILose.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIRevive.h"
#include "game/screens/UISettings.h"
#include "game/screens/UIShop.h"
#include "game/screens/UIWin.h"
#include "game/services/AdsManager.h"

namespace squadfire {

namespace {
constexpr int kBackVibrationMs = 25;

// A screen that failed to load is simply left out; the asset's warning already said why.
void Show(const sf::Ref<sf::SceneObject>& screen, bool shown) {
  if (screen) screen->SetShown(shown);
}
}  // namespace

void UIManager::Describe(sf::ComponentType& t) {
  sf::AddField(t, "canvas", &UIManager::canvas);
  sf::AddField(t, "loadingScreen", &UIManager::loadingScreen);
  sf::AddField(t, "CheatMoney", &UIManager::CheatMoney);
  sf::AddField(t, "canBuy", &UIManager::canBuy);
}

void UIManager::Started() { Init(); }

void UIManager::Init() { StartRoutine(_Init()); }

void UIManager::UpdateShopPrice() {}

void UIManager::UIState(UISTATE state, float duration) {
  // Raised before the wait, even for a duration of 0, so that a back press cannot request a second
  // change while this one is pending.
  Show(raycast, true);
  // The callback may run after this component is gone, so it captures a Ref and tests it; a plain
  // this could dangle.
  sf::Ref<UIManager> self(this);
  Chronos::WaitOnRealtimeSecond(
      [self, state] {
        if (self) self->Switch(state);
      },
      duration);
}

void UIManager::Switch(UISTATE state) {
  AdsManager* ads = AdsManager::Instance();
  switch (state) {
    case UISTATE::MENU:
      // Requested on entering the menu, ahead of any state that might want the video.
      if (ads) ads->LoadRewardedVideo();
      if (uiMenu) uiMenu->EnableUI();
      Show(loadingScreen, false);
      Show(leave, false);
      Show(mainMenu, true);
      Show(gameplay, false);
      Show(shop, false);
      Show(settings, false);
      Show(win, false);
      Show(lose, false);
      break;
    // Laid over the screen already there: nothing is hidden, but the new currState makes the back
    // key call Cancel() instead of opening this screen again.
    case UISTATE::LEAVE: Show(leave, true); break;
    case UISTATE::INGAME: {
      if (uiGameplay) uiGameplay->EnableUI();
      // Loading starts with the level, while the ad is shown on WIN or LOSE, so it has the length
      // of play to arrive.
      if (ads) ads->LoadInterstitial();
      // Restores normal speed whatever scale the previous state left behind; WIN and LOSE do the
      // same.
      runtime().clock().SetTimeScale(1);
      Show(win, false);
      Show(lose, false);
      Show(mainMenu, false);
      GameManager* gm = GameManager::Instance();
      // The flag only withholds showing the screen and does not hide one that is already up.
      // Without a GameManager the screen is shown.
      if (!(gm && gm->isHideGameplay)) Show(gameplay, true);
      Show(shop, false);
      Show(revive, false);
      break;
    }
    case UISTATE::SETTINGS: Show(settings, true); break;
    case UISTATE::WIN:
      Show(win, true);
      if (ads) ads->ShowInterstitial();
      if (uiWin) uiWin->EnableUI();
      runtime().clock().SetTimeScale(1);
      Show(gameplay, false);
      Show(lose, false);
      break;
    case UISTATE::LOSE:
      Show(lose, true);
      if (ads) ads->ShowInterstitial();
      if (uiLose) uiLose->EnableUI();
      runtime().clock().SetTimeScale(1);
      Show(gameplay, false);
      Show(win, false);
      Show(revive, false);
      break;
    // Like SETTINGS, this opens on top and leaves the other screens as they are.
    case UISTATE::SHOP:
      Show(shop, true);
      if (uiShop) uiShop->EnableUI();
      break;
    case UISTATE::REVIVE:
      Show(gameplay, false);
      Show(revive, true);
      if (uiRevive) uiRevive->EnableUI();
      break;
    // A state without a case changes no screen, yet it is still recorded and traced below and the
    // raycast object is lowered.
    default: break;
  }
  currState = state;
  Show(raycast, false);
  runtime().trace().Write("state", {{"state", ToString(state)}});
}

void UIManager::StartTransition(float delay, bool loadStage) {
  // Shown first, so the transition starts on a visible object.
  Show(transition, true);
  if (!uiTransition) {
    sf::Log::Warning("UIManager: no transition screen to start a transition on");
    return;
  }
  uiTransition->StartTransition(loadStage, delay);
}

void UIManager::RaycastTarget(bool act) { Show(raycast, act); }

void UIManager::SetActiveTutorial(bool act) {
  // Only true acts here; false leaves the tutorial as it is.
  if (act) Show(tutorial, true);
}

void UIManager::Frame() {
  if (runtime().input().backPressed()) BackKey();
}

void UIManager::BackKey() {
  if (!booted_) return;
  // Besides a pending UIState(), a call to RaycastTarget(true) also silences the back key, until
  // the object is hidden again.
  if (raycast && raycast->shownSelf()) return;
  switch (currState) {
    case UISTATE::MENU:
      runtime().services().vibration().Vibrate(kBackVibrationMs);
      // Goes through UIState() and not straight to Switch(), so the raycast object guards this
      // change as well.
      UIState(UISTATE::LEAVE, 0);
      break;
    case UISTATE::LEAVE:
      if (uiLeave) uiLeave->Cancel();
      break;
    case UISTATE::SETTINGS:
      if (uiSettings) uiSettings->Accept();
      break;
    // In the remaining states, such as INGAME, SHOP or WIN, the back key does nothing.
    default: break;
  }
}

}  // namespace squadfire
