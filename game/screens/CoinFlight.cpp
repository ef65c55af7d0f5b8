#include "game/screens/CoinFlight.h"

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/services/AudioManager.h"

namespace squadfire {

namespace {
constexpr int kVibrationMs = 25;
constexpr int kCoinsPerReward = 6;
// The burst: a random offset within this box, in canvas units, reached in kBurstSeconds.
constexpr int kBurstHalfWidth = 80;
constexpr int kBurstHalfHeight = 120;
constexpr float kBurstSeconds = 0.2f;
// Then coin i flies for kFlightSeconds + kFlightStagger × i, starting kFlightDelay after the throw,
// so the coins land one after another, the first at 0.6 s and the sixth at 1.1 s.
constexpr float kFlightDelay = 0.3f;
constexpr float kFlightSeconds = 0.3f;
constexpr float kFlightStagger = 0.1f;

void ShowCoins(const sf::Ref<sf::Text>& playerCoin, int money) {
  if (playerCoin) playerCoin->SetText(std::to_string(money));
}

// The six landings of one payout reach the disk as one write when the last coin lands (or when a
// dropped flight's last tween goes): a kill before then pays nothing, never a part.
using PayoutWrite = std::shared_ptr<std::optional<sf::PrefsStore::FlushGroup>>;

// One landing: the k-th of `count` coins has reached the counter.
void Land(sf::Runtime& rt, int k, int count, sf::Ref<sf::SceneObject> icon, CoinPayment payment,
          const sf::Ref<sf::Text>& playerCoin) {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::COIN);
  if (icon) icon->SetShown(false);
  if (GameManager* gm = GameManager::Instance()) {
    gm->SetMoney(k == count - 1 ? payment.total : sf::AddSaturated(gm->Money(), payment.part));
    ShowCoins(playerCoin, gm->Money());
  }
  rt.services().vibration().Vibrate(kVibrationMs);
}
}  // namespace

CoinPayment SplitReward(int money, int reward) { return {reward / kCoinsPerReward, sf::AddSaturated(money, reward)}; }

void FlyCoins(sf::Component& screen, const std::vector<sf::Ref<sf::WidgetRect>>& coins,
              const sf::Ref<sf::SceneObject>& target, CoinPayment payment, const sf::Ref<sf::Text>& playerCoin,
              std::function<void()> afterLast) {
  if (UIManager* ui = UIManager::Instance()) ui->RaycastTarget(true);
  sf::Runtime& rt = screen.runtime();

  std::vector<sf::WidgetRect*> live;
  for (const sf::Ref<sf::WidgetRect>& coin : coins) {
    if (coin) live.push_back(coin.Get());
  }
  if (live.empty()) {
    Vesk::LogWarning("CoinFlight: the screen has no coin icons; the reward is paid at once");
    if (GameManager* gm = GameManager::Instance()) {
      gm->SetMoney(payment.total);
      ShowCoins(playerCoin, gm->Money());
    }
    if (afterLast) afterLast();
    return;
  }
  if (!target) Vesk::LogWarning("CoinFlight: no coin counter to fly to; the coins land where they burst");

  // Landings are counted as they come, so the last to land is the one that sets the total.
  auto landed = std::make_shared<int>(0);
  PayoutWrite payout = std::make_shared<std::optional<sf::PrefsStore::FlushGroup>>();
  payout->emplace(rt.prefs());
  const int count = static_cast<int>(live.size());
  std::vector<sf::Ref<sf::SceneObject>> icons;
  for (sf::WidgetRect* coin : live) icons.emplace_back(&coin->object());
  sf::TweenSystem& tweens = rt.tweens();
  for (int i = 0; i < count; ++i) {
    sf::WidgetRect& coin = *live[static_cast<std::size_t>(i)];
    sf::SceneObject& icon = coin.object();
    tweens.Kill(icon);  // a flight still under way from an earlier throw must not land twice
    icon.SetShown(true);
    coin.SetOffset({0, 0});
    const sf::Vec3 offset(static_cast<float>(rt.random().Range(-kBurstHalfWidth, kBurstHalfWidth)),
                          static_cast<float>(rt.random().Range(-kBurstHalfHeight, kBurstHalfHeight)), 0.0f);
    tweens.MoveLocalBy(coin.transform(), offset, kBurstSeconds);
    // Where the counter is when the coins are thrown; the screens do not move it meanwhile.
    const sf::Vec3 end = target ? target->transform().position() : coin.transform().position() + offset;
    sf::Runtime* runtime = &rt;
    tweens.Move(coin.transform(), end, kFlightSeconds + kFlightStagger * static_cast<float>(i))
        .Delay(kFlightDelay)
        .Then([runtime, landed, count, icons, payment, playerCoin, afterLast, payout] {
          const int k = (*landed)++;
          // Coin k disappears as the k-th lands; with the staggered flights that is the same coin.
          Land(*runtime, k, count, icons[static_cast<std::size_t>(k)], payment, playerCoin);
          if (k == count - 1) payout->reset();
          if (k == count - 1 && afterLast) afterLast();
        });
  }
}

}  // namespace squadfire
