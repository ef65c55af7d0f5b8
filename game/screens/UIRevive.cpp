/*
 * EnableUI starts two countdowns side by side: a tween that empties the ring and a routine that
 * ticks the number. Only the ring decides, since its completion calls Continue; the number
 * reaching zero triggers nothing. Both button handlers therefore stop the ring first, or it could
 * still open the lose state after the player has chosen.
 */
#include "game/screens/UIRevive.h"

#include <string>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr int kCountdownSeconds = 5;
constexpr float kTickSeconds = 1.0f;
// Each tick of the number: a punch of its scale.
const sf::Vec3 kTickPunch(0.4f, 0.4f, 0.0f);
// Shorter than the one-second tick, so each punch is over before the next begins.
constexpr float kTickPunchSeconds = 0.3f;
constexpr int kTickVibrato = 10;
constexpr float kTickElasticity = 1.0f;
}  // namespace

void UIRevive::Describe(sf::ComponentType& t) {
  sf::AddField(t, "fill", &UIRevive::fill);
  sf::AddField(t, "countdown", &UIRevive::countdown);
  sf::AddField(t, "revive", &UIRevive::revive);
  sf::AddField(t, "cont", &UIRevive::cont);
}

void UIRevive::Created() { WireButtons(); }

void UIRevive::Started() { WireButtons(); }

void UIRevive::WireButtons() {
  if (wired_) return;
  const std::pair<sf::Ref<sf::Button>*, void (UIRevive::*)()> wiring[] = {{&revive, &UIRevive::Revive},
                                                                          {&cont, &UIRevive::Continue}};
  for (auto& [button, handler] : wiring) {
    if (!*button) continue;
    wired_ = true;
    sf::Ref<UIRevive> self(this);
    (*button)->AddListener([self, handler = handler] {
      if (self) (self.Get()->*handler)();
    });
  }
}

void UIRevive::EnableUI() {
  Vesk::Log("UIRevive.EnableUI");
  AdsManager* ads = AdsManager::Instance();
  // Read once on entry; an ad that becomes ready later does not enable the button during this
  // offer.
  if (revive) revive->SetInteractable(ads && ads->IsRewardedVideoReady());
  countdownTime = kCountdownSeconds;
  ShowCountdown();
  if (fill) {
    // A ring left running from an earlier offer would complete during this one and give up early.
    StopFill();
    fill->SetFill(1);
    sf::Ref<UIRevive> self(this);
    // Linear over the same five seconds keeps ring and number in step: after 2 s the ring stands
    // at 0.6 and the number at 3.
    runtime().tweens().Fill(*fill, 0, static_cast<float>(countdownTime)).Ease(sf::Ease::Linear).Then([self] {
      if (self) self->Continue();
    });
  } else {
    Vesk::LogWarning("UIRevive: no countdown ring; the offer waits for the player's choice");
  }
  // Two routines would both decrement countdownTime, and the number would fall by two each second.
  if (CountdownText) StopRoutine(CountdownText);
  CountdownText = StartRoutine(_CountdownText());
}

void UIRevive::ShowCountdown() {
  if (countdown) countdown->SetText(std::to_string(countdownTime));
}

sf::Routine UIRevive::_CountdownText() {
  // Waits before counting: EnableUI has already shown 5, so 4 appears after one second and 0 after
  // five, when the loop ends.
  while (countdownTime > 0) {
    co_await sf::WaitSeconds{kTickSeconds};
    --countdownTime;
    ShowCountdown();
    if (countdown) {
      runtime().tweens().PunchScale(countdown->transform(), kTickPunch, kTickPunchSeconds, kTickVibrato,
                                    kTickElasticity);
    }
  }
}

void UIRevive::StopFill() {
  // Stopped, not completed: its completion would give up on the player's behalf.
  if (fill) runtime().tweens().Kill(*fill, false);
}

void UIRevive::Revive() {
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  StopFill();
  sf::Ref<UIRevive> self(this);
  auto revived = [] {
    if (GameManager* gm = GameManager::Instance()) gm->Revive();
  };
  auto failed = [self] {
    if (self) self->Continue();
  };
  if (AdsManager* ads = AdsManager::Instance()) {
    ads->ShowRewardedVideo(revived, failed);
  } else {
    // With no ads manager the tap takes the same route as a failed ad and ends in the lose state.
    failed();
  }
}

void UIRevive::Continue() {
  runtime().services().vibration().Vibrate(kVibrationMs);
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  // Needed when `cont` is tapped early, while the ring is still running. Killing it without
  // completion also keeps this call from triggering Continue again.
  StopFill();
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::LOSE, 0);
}

}  // namespace squadfire
