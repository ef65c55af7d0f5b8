#include "game/services/AdsManager.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/platform/Services.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {
constexpr const char* kRewardedUnit = "squadfire-rewarded";
constexpr const char* kInterstitialUnit = "squadfire-interstitial";
}  // namespace

void AdsManager::Describe(sf::ComponentType& t) { sf::AddField(t, "playCount", &AdsManager::playCount); }

void AdsManager::LoadRewardedVideo() {
  sf::AdNetwork& ads = runtime().services().ads();
  // The network takes one load per format at a time; a second ask would only fail.
  if (ads.IsReady(sf::AdFormat::Rewarded) || rewardedLoading_) return;
  rewardedLoading_ = true;
  sf::Ref<AdsManager> self(this);
  ads.Load(sf::AdFormat::Rewarded, kRewardedUnit, [self](bool ok, const std::string& error) {
    if (!self) return;
    self->rewardedLoading_ = false;
    if (!ok) Vesk::Log("AdsManager: rewarded ad not loaded: " + error);
  });
}

void AdsManager::LoadInterstitial() {
  sf::AdNetwork& ads = runtime().services().ads();
  if (ads.IsReady(sf::AdFormat::Interstitial) || interstitialLoading_) return;
  interstitialLoading_ = true;
  sf::Ref<AdsManager> self(this);
  ads.Load(sf::AdFormat::Interstitial, kInterstitialUnit, [self](bool ok, const std::string& error) {
    if (!self) return;
    self->interstitialLoading_ = false;
    if (!ok) Vesk::Log("AdsManager: interstitial ad not loaded: " + error);
  });
}

bool AdsManager::IsRewardedVideoReady() { return runtime().services().ads().IsReady(sf::AdFormat::Rewarded); }

void AdsManager::ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailed) {
  if (!IsRewardedVideoReady()) {
    Vesk::Log("AdsManager: no rewarded ad ready");
    if (onFailed) onFailed();
    return;
  }
  sf::Ref<AdsManager> self(this);
  // A network could report the reward twice; the screens pay once.
  auto paid = std::make_shared<bool>(false);
  sf::AdShowCallbacks callbacks;
  callbacks.rewarded = [paid, onSuccess = std::move(onSuccess)](int, const std::string&) {
    if (*paid) return;
    *paid = true;
    if (onSuccess) onSuccess();
  };
  // The shown ad is used up: the next reward screen should find a new one waiting.
  callbacks.closed = [self] {
    if (self) self->LoadRewardedVideo();
  };
  callbacks.failed = [self](const std::string& error) {
    Vesk::Log("AdsManager: rewarded ad not shown: " + error);
    if (self) self->LoadRewardedVideo();
  };
  runtime().services().ads().Show(sf::AdFormat::Rewarded, std::move(callbacks));
}

void AdsManager::ShowInterstitial() {
  ++countInterstitial;
  if (countInterstitial < playCount) return;
  sf::AdNetwork& ads = runtime().services().ads();
  if (!ads.IsReady(sf::AdFormat::Interstitial)) {
    // The count stays where it is, so the next occasion tries again.
    LoadInterstitial();
    return;
  }
  ads.Show(sf::AdFormat::Interstitial, {});
  countInterstitial = 0;
}

}  // namespace squadfire
