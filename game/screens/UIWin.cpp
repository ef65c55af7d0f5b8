/*
 * Takes a win from the progress bar to the payout. EnableUI resets the screen's state and starts
 * the bar's tween with the counting routine beside it, or goes straight to the reward view.
 * Continue is a two-stage handler keyed on contCount: it first reveals the reward, then pays it.
 * RewardWatched is the multiplied counterpart of that second stage. Both payouts split the coins,
 * start the flight and schedule the transition, and they share paying_, which stays set until the
 * next EnableUI.
 */
#include "game/screens/UIWin.h"

#include <string>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Chronos.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/CoinFlight.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/shop/GetSkin.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr int kWinsPerTreasure = 5;
constexpr int kTreasureCount = 5;
constexpr float kFillSeconds = 1.0f;
// Steps and step time must agree with the bar: 20 steps of 0.05 s last the 1 s of the tween, and
// 20 is also the percentage one win adds (100 / 5).
constexpr int kFillSteps = 20;
constexpr float kFillStepSeconds = 0.05f;
// Triple coins in 40% of wins, double in the rest.
constexpr float kTripleAbove = 0.6f;
// From the coins' throw to the transition: the sixth coin lands at 1.1 s, the cover closes at 1.3 s.
constexpr float kLeaveAfter = 1.0f;

std::string RewardText(int coins) { return std::to_string(coins) + " <sprite=2>"; }
std::string PercentText(int percent) { return std::to_string(percent) + "%"; }

void SetText(const sf::Ref<sf::Text>& text, const std::string& value) {
  if (text) text->SetText(value);
}

template <class T>
void Show(const sf::Ref<T>& widget, bool show) {
  if (widget) widget->object().SetShown(show);
}

void Show(const sf::Ref<sf::SceneObject>& object, bool show) {
  if (object) object->SetShown(show);
}

// The groups the screen shows and hides are the parents of its widgets.
template <class T>
void ShowGroup(const sf::Ref<T>& widget, bool show) {
  sf::Transform* group = widget ? widget->transform().parent() : nullptr;
  if (group) group->object().SetShown(show);
}

// Captures no screen and looks the manager up when it runs, so the delayed call does not depend on
// the UIWin that scheduled it.
void LeaveToMenu() {
  if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0, false);
}
}  // namespace

void UIWin::Describe(sf::ComponentType& t) {
  sf::AddField(t, "playerCoin", &UIWin::playerCoin);
  sf::AddField(t, "reward", &UIWin::reward);
  sf::AddField(t, "watchAds", &UIWin::watchAds);
  sf::AddField(t, "cont", &UIWin::cont);
  sf::AddField(t, "claim", &UIWin::claim);
  sf::AddField(t, "skinIcon", &UIWin::skinIcon);
  sf::AddField(t, "getSkin", &UIWin::getSkin);
  sf::AddField(t, "fill", &UIWin::fill);
  sf::AddField(t, "fillText", &UIWin::fillText);
  sf::AddField(t, "getCoin", &UIWin::getCoin);
  sf::AddField(t, "coinObj", &UIWin::coinObj);
}

void UIWin::Created() { WireButtons(); }

void UIWin::Started() { WireButtons(); }

// Runs from both Created and Started. wired_ is set only when a button is found, so a screen
// created without references gets its second chance in Started. One button is enough to end the
// wiring, so the references must be set together.
void UIWin::WireButtons() {
  if (wired_) return;
  std::vector<std::pair<sf::Ref<sf::Button>, void (UIWin::*)()>> wiring = {{cont, &UIWin::Continue},
                                                                           {claim, &UIWin::Continue}};
  for (const sf::Ref<sf::Button>& watch : watchAds) wiring.emplace_back(watch, &UIWin::WatchAds);
  for (auto& [button, handler] : wiring) {
    if (!button) continue;
    wired_ = true;
    sf::Ref<UIWin> self(this);
    button->AddListener([self, handler = handler] {
      if (self) (self.Get()->*handler)();
    });
  }
}

void UIWin::EnableUI() {
  Vesk::Log("UIWin.EnableUI");
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Vesk::LogWarning("UIWin: no session; the win screen keeps what it shows");
    return;
  }
  // This win is not counted yet, so the count is the bar's starting point, not its goal.
  const int wins = gm->WinLevel();
  const int treasure = gm->TreasureSkin();
  paying_ = false;

  contCount = 0;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::WIN);
  SetText(reward, RewardText(gm->TempMoney()));
  SetText(playerCoin, std::to_string(gm->Money()));
  ShowGroup(reward, false);
  ShowGroup(skinIcon, true);
  ShowGroup(fill, true);
  // Drawn once per entry, so the button Continue offers and the factor RewardWatched pays agree.
  ads3x = runtime().random().Value() > kTripleAbove;
  AdsManager* ads = AdsManager::Instance();
  const bool adReady = ads && ads->IsRewardedVideoReady();
  for (const sf::Ref<sf::Button>& watch : watchAds) {
    if (watch) watch->SetInteractable(adReady);
  }
  Show(getSkin, false);
  Show(claim, false);
  for (const sf::Ref<sf::Button>& watch : watchAds) Show(watch, false);
  Show(cont, false);

  // A routine left from an earlier entry would write over the percentage and show `cont` again,
  // even over the reward view opened below.
  if (fillRoutine_) {
    StopRoutine(fillRoutine_);
    fillRoutine_ = {};
  }
  if (treasure >= kTreasureCount) {
    // Starting at stage 1 makes the first press of `claim` pay at once.
    contCount = 1;
    Show(claim, true);
    ShowGroup(fill, false);
    ShowGroup(skinIcon, false);
    ShowGroup(reward, true);
    return;
  }

  // The second modulo keeps a negative count in 0 to 4: -1 gives 4. With 7 wins the step is 2 and
  // the next 3, so the bar runs from 0.4 to 0.6 and the text from 40% to 60%.
  const int step = ((wins % kWinsPerTreasure) + kWinsPerTreasure) % kWinsPerTreasure;
  const int next = (step + 1) % kWinsPerTreasure;
  if (fill) {
    runtime().tweens().Kill(*fill);
    fill->SetFill(static_cast<float>(step) / kWinsPerTreasure);
    // On the fifth win `next` wraps to 0, and the bar must run to full instead of back to empty: 4
    // wins give 0.8 to 1.
    runtime().tweens().Fill(*fill, next == 0 ? 1.0f : static_cast<float>(next) / kWinsPerTreasure, kFillSeconds);
  }
  SetText(fillText, PercentText(100 / kWinsPerTreasure * step));
  // The reward model behind the screen turns the hat being earned.
  if (GetSkin* model = gm->getSkin.Get()) model->ChangeSkin();
  fillRoutine_ = StartRoutine(_FillText(100 / kWinsPerTreasure * step));
}

// Counts up from `percent`, the value before this win: 40 shows 41 at once and ends on 60. `cont`
// appears only after the count, so the player cannot leave the progress view earlier.
sf::Routine UIWin::_FillText(int percent) {
  for (int i = 0; i < kFillSteps; ++i) {
    SetText(fillText, PercentText(percent + 1 + i));
    co_await sf::WaitSeconds{kFillStepSeconds};
  }
  co_await sf::WaitPhysicsStep{};
  Show(cont, true);
  GameManager* gm = GameManager::Instance();
  // The session has counted this win by now (a second after it asked for this screen).
  if (!gm || gm->WinLevel() % kWinsPerTreasure != 0) co_return;
  Show(getSkin, true);
  co_await sf::WaitPhysicsStep{};
  // Looked up again because the session may have gone during the wait.
  gm = GameManager::Instance();
  if (!gm) co_return;
  const int treasure = gm->TreasureSkin();
  // Steps 0 to 3 empty the bar behind the panel; at step 4 it stays full.
  if (treasure <= kTreasureCount - 2) {
    // The new hat panel advances the treasure (and the reward model's hat) when it closes; the bar
    // is ready for the next one.
    if (fill) fill->SetFill(0);
    SetText(fillText, PercentText(0));
  }
}

void UIWin::Continue() {
  if (paying_) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (contCount == 0) {
    Show(claim, true);
    Show(cont, false);
    ShowGroup(reward, true);
    ShowGroup(skinIcon, false);
    ShowGroup(fill, false);
    const std::size_t offered = ads3x ? 1 : 0;
    // With fewer buttons than the index needs, no ad is offered and `claim` remains.
    if (offered < watchAds.size()) Show(watchAds[offered], true);
    contCount = 1;
    return;
  }
  GameManager* gm = GameManager::Instance();
  // Leaves before paying_ is set, so a press without a session does not block a later one.
  if (!gm) return;
  paying_ = true;
  const CoinPayment payment = SplitReward(gm->Money(), gm->TempMoney());
  temp = payment.part;
  tempTotalCoin = payment.total;
  FlyCoins(*this, getCoin, coinObj, payment, playerCoin);
  Chronos::WaitOnRealtimeSecond(LeaveToMenu, kLeaveAfter);
}

void UIWin::WatchAds() {
  if (paying_) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  sf::Ref<UIWin> self(this);
  auto watched = [self] {
    if (self) self->RewardWatched();
  };
  // The watch buttons appear only once contCount is 1, so a failed ad falls through to Continue's
  // second stage and pays the plain reward.
  auto failed = [self] {
    if (self) self->Continue();
  };
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowRewardedVideo(watched, failed);
  } else {
    failed();
  }
}

void UIWin::RewardWatched() {
  // Checked again because the reward arrives later than the press that asked for the ad, and the
  // plain reward may have been paid meanwhile.
  if (paying_) return;
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  paying_ = true;
  // Saturates instead of overflowing on a huge reward; 120 coins tripled give 360.
  const int coins = sf::MultiplySaturated(gm->TempMoney(), ads3x ? 3 : 2);
  const CoinPayment payment = SplitReward(gm->Money(), coins);
  temp = payment.part;
  tempTotalCoin = payment.total;
  SetText(reward, RewardText(coins));
  FlyCoins(*this, getCoin, coinObj, payment, playerCoin);
  Chronos::WaitOnSecond(LeaveToMenu, kLeaveAfter);
}

}  // namespace squadfire
