// The shop's two ways to coins and colours: the colour purchase with its slowing roll, and the
// rewarded ad whose 250 coins fly into the counter. Both keep the screen manager's input blocker
// up until they are done, so nothing else in the shop can happen meanwhile.
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/CoinFlight.h"
#include "game/screens/UIShop.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr int kUnlockVibrationMs = 100;
constexpr std::size_t kNormalSprite = 0;
constexpr std::size_t kLockedSprite = 2;
// A roll for any colour but the last jumps this many times (the upper bound excluded).
constexpr int kRollStepsMin = 13;
constexpr int kRollStepsEnd = 20;
constexpr float kLandingSeconds = 1;
constexpr float kPunch = 0.2f;
constexpr float kPunchSeconds = 0.2f;
// The ad's reward, paid in the six landings of the coin flight.
constexpr int kAdReward = 250;
// A roll draws among the locked colours; a shop whose overlays say none is locked must not spin.
constexpr int kMaxDraws = 256;

void Block(bool on) {
  if (UIManager* ui = UIManager::Instance()) ui->RaycastTarget(on);
}

void Play(SFX sfx) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(sfx);
}

bool ShowsLock(const sf::Ref<SkinButton>& item) { return item && item->locked && item->locked->shownSelf(); }
}  // namespace

void UIShop::BuySkin() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int bought = gm->TotalSkinColor();
  const int cost = ColorPrice(bought);
  if (gm->Money() < cost) return;
  if (bought >= skinTotal) {
    Vesk::LogWarning("UIShop.BuySkin: every colour is bought already");
    return;
  }
  if (price) price->SetText(std::to_string(cost));
  // The coins are taken when the roll lands; the counter shows what will be left at once.
  if (playerCoin) playerCoin->SetText(std::to_string(gm->Money() - cost));
  Block(true);
  Play(SFX::BUY);
  runtime().services().vibration().Vibrate(kVibrationMs);
  const int steps = bought < skinTotal - 1 ? runtime().random().Range(kRollStepsMin, kRollStepsEnd) : 1;
  StartRoutine(_BuySkin(steps));
}

sf::Routine UIShop::_BuySkin(int rand) {
  for (std::size_t i = 0; i < skinBtnColor.size(); ++i) {
    if (skinBtnColor[i] && skinBtnColor[i]->interactable()) SetFrame(Colors(), static_cast<int>(i), kNormalSprite);
  }
  if (buySkin) buySkin->SetInteractable(false);
  lastHighlight_ = 0;
  tempRnd = -1;
  if (purchasing) purchasing->SetShown(true);
  Block(true);

  while (rand > 0) {
    for (const sf::Ref<sf::Animator>& anim : skinAnimColor) {
      if (anim) anim->SetEnabled(false);
    }
    const int p = PickHighlight(rand);
    if (p != tempRnd) Play(SFX::RANDOM);
    const auto overlay = [this](int index) -> sf::Image* {
      if (index < 0 || static_cast<std::size_t>(index) >= lockedSkinColor.size()) return nullptr;
      return lockedSkinColor[static_cast<std::size_t>(index)].Get();
    };
    if (sf::Image* last = overlay(lastHighlight_); last && kLockedSprite < skinSpr.size()) {
      last->SetSprite(skinSpr[kLockedSprite]);
    }
    tempRnd = p;
    lastHighlight_ = p;
    if (sf::Image* now = overlay(p)) now->SetSprite(selectedLockedSkin);
    --rand;
    // The highlight slows down: 1/(R-1), ..., 1/2, 1 s, then a last second on the landing.
    co_await sf::WaitSeconds{rand == 0 ? kLandingSeconds : 1.0f / static_cast<float>(rand)};
  }
  UnlockRolledColor(lastHighlight_);
}

int UIShop::PickHighlight(int rand) {
  GameManager* gm = GameManager::Instance();
  const std::size_t next = static_cast<std::size_t>(gm ? gm->TotalSkinColor() : 0) + 1;
  const int landing = next < skinOrder.size() ? skinOrder[next] - '0' : 0;
  // The last jump always lands on the next colour in order, whatever the draws showed before.
  if (rand == 1) return landing;
  const int count = static_cast<int>(lockedSkinButtonColor.size());
  for (int draw = 0; draw < kMaxDraws && count > 0; ++draw) {
    const int p = runtime().random().Range(0, count);
    if (ShowsLock(lockedSkinButtonColor[static_cast<std::size_t>(p)])) return p;
  }
  Vesk::LogWarning("UIShop: no locked colour to highlight; the roll shows the colour it unlocks");
  return landing;
}

void UIShop::UnlockRolledColor(int c) {
  GameManager* gm = GameManager::Instance();
  if (!gm || c < 0 || static_cast<std::size_t>(c) >= skinColor.size() || !skinColor[static_cast<std::size_t>(c)]) {
    sf::Log::Warning("UIShop: the roll landed on no colour button " + std::to_string(c) + "; nothing is bought");
    if (purchasing) purchasing->SetShown(false);
    UpdatePrice();
    Block(false);
    return;
  }
  const auto idx = static_cast<std::size_t>(c);
  sf::SceneObject& button = *skinColor[idx];
  if (sf::Animator* own = button.Get<sf::Animator>()) own->SetEnabled(false);
  sf::Ref<UIShop> self(this);
  runtime().tweens().PunchScale(button.transform(), sf::Vec3(kPunch), kPunchSeconds, 10, 1).Then([self] {
    if (!self) return;
    for (const sf::Ref<sf::Animator>& anim : self->skinAnimColor) {
      if (anim) anim->SetEnabled(true);
    }
  });

  if (idx < lockedSkinColor.size() && lockedSkinColor[idx] && kLockedSprite < skinSpr.size()) {
    lockedSkinColor[idx]->SetSprite(skinSpr[kLockedSprite]);
  }
  if (idx < skinBtnColor.size() && skinBtnColor[idx]) skinBtnColor[idx]->SetInteractable(true);
  if (idx < lockedSkinButtonColor.size() && lockedSkinButtonColor[idx] && lockedSkinButtonColor[idx]->locked) {
    lockedSkinButtonColor[idx]->locked->SetShown(false);
  }
  // The colour's flag, the colour worn, the coins and the count of colours bought reach the disk
  // in one write: a kill never charges without the colour or gives it for free.
  std::optional<sf::PrefsStore::FlushGroup> purchase(std::in_place, runtime().prefs());
  // Bought colours go into the colour flags; the hat flags steer the treasure hats and stay theirs.
  if (idx < gm->colorBought.size()) {
    gm->colorBought[idx] = true;
    gm->SaveColorBought();
  }
  Block(false);

  const int previous = gm->SkinUsedColor();
  SetFrame(Colors(), previous, kNormalSprite);
  ShowCheck(Colors(), previous, false);
  const int id = idx < skinButtonColor.size() && skinButtonColor[idx] ? skinButtonColor[idx]->skinID : c;
  gm->SetSkinUsedColor(id);
  ChangeSkinColor(true, gm->SkinUsedColor());
  // Its toggle goes on quietly too, so a tap on the colour worn before can equip that one again.
  if (idx < skinBtnColor.size() && skinBtnColor[idx]) skinBtnColor[idx]->SetIsOn(true, false);

  const int bought = gm->TotalSkinColor();
  gm->SetMoney(gm->Money() - ColorPrice(bought));
  gm->SetTotalSkinColor(bought + 1);
  purchase.reset();

  if (buySkin) buySkin->SetInteractable(true);
  Play(SFX::GETSKIN);
  UpdatePrice();
  if (gm->TotalSkinColor() >= skinTotal) {
    if (soldOut) soldOut->SetShown(true);
    if (buySkin) buySkin->SetInteractable(false);
  }
  if (playerCoin) playerCoin->SetText(std::to_string(gm->Money()));
  runtime().services().vibration().Vibrate(kUnlockVibrationMs);
  if (purchasing) purchasing->SetShown(false);
  Block(false);
}

void UIShop::WatchAds() {
  Play(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  AdsManager* manager = AdsManager::Instance();
  if (!manager) {
    Vesk::LogWarning("UIShop.WatchAds: no ads manager; no ad to watch");
    EnableUI();
    return;
  }
  sf::Ref<UIShop> self(this);
  manager->ShowRewardedVideo(
      [self] {
        GameManager* gm = GameManager::Instance();
        if (!self || !gm) return;
        const CoinPayment payment = SplitReward(gm->Money(), kAdReward);
        self->temp = payment.part;
        self->tempTotalCoin = payment.total;
        self->GetMoneyAnimation();
      },
      [self] {
        if (self) self->EnableUI();
      });
}

void UIShop::GetMoneyAnimation() {
  sf::Ref<UIShop> self(this);
  FlyCoins(*this, getCoin, coinObj, CoinPayment{temp, tempTotalCoin}, playerCoin, [self] {
    if (!self) return;
    // The shop stays open: it counts the new coins at once and lets the player on.
    self->EnableUI();
    Block(false);
  });
}

}  // namespace squadfire
