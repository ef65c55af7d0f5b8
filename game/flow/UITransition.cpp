/*
 * Hides a level rebuild or a change of screen behind a background that closes and opens again.
 * Each public start call launches one routine, and the routines share the same order: Close, a
 * real-time wait, the work, a request to UIManager, then Open. Close and Open only start tweens
 * and return at once, so the waits in the routines have to match the tween times.
 */
#include "game/flow/UITransition.h"

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"

namespace squadfire {

namespace {
// Serves as the tween length and as the wait after Close, so the rebuild starts about when the
// background reaches its closed scale.
constexpr float kScaleSeconds = 0.3f;
constexpr float kLogoInSeconds = 0.2f;
constexpr float kLogoOutSeconds = 0.3f;
constexpr float kPunch = 0.4f;
constexpr int kPunchVibrato = 10;
constexpr float kPunchElasticity = 1.0f;

void SwitchTo(UISTATE state) {
  if (UIManager* ui = UIManager::Instance()) ui->UIState(state, 0);
}
}  // namespace

void UITransition::Describe(sf::ComponentType& t) {
  sf::AddField(t, "background", &UITransition::background);
  sf::AddField(t, "logo", &UITransition::logo);
  sf::AddField(t, "cover", &UITransition::cover);
}

void UITransition::StartTransition(bool retry, float delay) { StartRoutine(_StartTransition(retry, delay)); }

void UITransition::StartTransition(UISTATE /*state*/) { StartRoutine(_StartLevel()); }

void UITransition::StartTransitionTreasure(UISTATE state) { StartRoutine(_StartTreasure(state)); }

void UITransition::FadeLogo(float alpha, float duration) {
  if (logo) runtime().tweens().Fade(*logo, alpha, duration).SetRealTime(true);
}

void UITransition::Close() {
  if (!background) {
    sf::Log::Warning("UITransition on \"" + object().name() + "\" has no background; nothing covers the screen");
    return;
  }
  sf::TweenSystem& tweens = runtime().tweens();
  sf::Transform& back = background->transform();
  // Not completed: an earlier transition's ending must not hide this one or start the level.
  tweens.Kill(back, false);
  // A killed tween may have stopped midway, say at 3; starting from 6 again gives every closing
  // the same full shrink.
  back.SetLocalScale(sf::Vec3(kOpenScale));
  if (cover) cover->SetShown(false);
  sf::Ref<UITransition> self(this);
  tweens.Scale(back, kClosedScale, kScaleSeconds).SetRealTime(true).Then([self] {
    if (!self) return;
    if (self->cover) self->cover->SetShown(true);
    self->FadeLogo(1.0f, kLogoInSeconds);
    if (self->logo) {
      self->runtime()
          .tweens()
          .PunchScale(self->logo->transform(), sf::Vec3(kPunch), kLogoInSeconds, kPunchVibrato, kPunchElasticity)
          .SetRealTime(true);
    }
  });
}

void UITransition::Open(bool setGameplay) {
  sf::Ref<UITransition> self(this);
  // Shared by both exits below: without a background there is no tween to wait for, so it runs at
  // once.
  auto finish = [self, setGameplay] {
    if (!self) return;
    self->object().SetShown(false);
    if (setGameplay) {
      if (GameManager* gm = GameManager::Instance()) gm->SetIsGameplay(true);
    }
  };
  if (cover) cover->SetShown(false);
  if (!background) {
    finish();
    return;
  }
  runtime().tweens().Scale(background->transform(), kOpenScale, kScaleSeconds).SetRealTime(true).Then(finish);
}

sf::Routine UITransition::_StartTransition(bool retry, float delay) {
  co_await sf::WaitRealSeconds{delay};
  Close();
  co_await sf::WaitRealSeconds{kScaleSeconds};
  if (GameManager* gm = GameManager::Instance()) co_await gm->LoadLevel();
  SwitchTo(retry ? UISTATE::INGAME : UISTATE::MENU);
  co_await sf::WaitRealSeconds{0.1f};
  // The fade takes 0.3 s and Open starts 0.1 s into it, so the logo is gone about 0.1 s before the
  // background is fully open.
  FadeLogo(0.0f, kLogoOutSeconds);
  co_await sf::WaitRealSeconds{0.1f};
  Open(retry);
}

// Here the logo's fade and the opening start together, and Open(false) leaves IsGameplay as it is.
sf::Routine UITransition::_StartLevel() {
  Close();
  co_await sf::WaitRealSeconds{kScaleSeconds};
  if (GameManager* gm = GameManager::Instance()) co_await gm->LoadLevel();
  SwitchTo(UISTATE::INGAME);
  co_await sf::WaitRealSeconds{0.1f};
  FadeLogo(0.0f, kLogoOutSeconds);
  Open(false);
}

sf::Routine UITransition::_StartTreasure(UISTATE state) {
  Close();
  // 0.3 s of shrinking plus 0.2 s of logo fade: the logo is fully in before the screen behind it
  // changes.
  co_await sf::WaitRealSeconds{0.5f};
  SwitchTo(state);
  FadeLogo(0.0f, kLogoOutSeconds);
  Open(false);
}

}  // namespace squadfire
