/*
 * A loss is paid in two steps that meet in the session's temporary money. EnableUI writes the
 * amount there, and Continue reads it back, splits it for the coin flight and schedules the
 * transition. EnableUI therefore has to run first, and it also clears the flag that makes Continue
 * ignore repeated taps.
 */
#include "game/screens/UILose.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "game/core/Chronos.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/CoinFlight.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
// From the coins' throw to the transition: the sixth coin lands at 1.1 s, the cover closes at 1.3 s.
constexpr float kLeaveAfter = 1.0f;
}  // namespace

void UILose::Describe(sf::ComponentType& t) {
  sf::AddField(t, "reward", &UILose::reward);
  sf::AddField(t, "playerCoin", &UILose::playerCoin);
  sf::AddField(t, "cont", &UILose::cont);
  sf::AddField(t, "getCoin", &UILose::getCoin);
  sf::AddField(t, "coinObj", &UILose::coinObj);
}

void UILose::Created() {
  // With no button yet, wired_ stays false, so the call from Started tries again.
  if (wired_ || !cont) return;
  wired_ = true;
  sf::Ref<UILose> self(this);
  cont->AddListener([self] {
    if (self) self->Continue();
  });
}

void UILose::Started() { Created(); }

void UILose::EnableUI() {
  Vesk::Log("UILose.EnableUI");
  paying_ = false;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::LOSE);
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    Vesk::LogWarning("UILose: no session; the lose screen keeps what it shows");
    return;
  }
  // Replaces the level's earnings instead of adding to them: 37 coins collected become 10.
  gm->SetTempMoney(kConsolation);
  if (reward) reward->SetText(std::to_string(gm->TempMoney()) + " <sprite=2>");
  if (playerCoin) playerCoin->SetText(std::to_string(gm->Money()));
}

void UILose::Continue() {
  if (paying_) return;
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::ACCEPT);
  runtime().services().vibration().Vibrate(kVibrationMs);
  GameManager* gm = GameManager::Instance();
  // Leaves before paying_ is set, so without a session nothing is paid and a later tap is still
  // accepted.
  if (!gm) return;
  paying_ = true;
  const CoinPayment payment = SplitReward(gm->Money(), gm->TempMoney());
  temp = payment.part;
  tempTotalCoin = payment.total;
  FlyCoins(*this, getCoin, coinObj, payment, playerCoin);
  // Counts real time, and the callback captures nothing of this screen; it looks up the manager
  // when it fires.
  Chronos::WaitOnRealtimeSecond(
      [] {
        if (UIManager* ui = UIManager::Instance()) ui->StartTransition(0, false);
      },
      kLeaveAfter);
}

}  // namespace squadfire
