/*
 * Loading and showing both start by asking the adapter whether an ad is ready, so a load request
 * while one is held does nothing. The adapter is fetched anew on each use, and a missing one
 * counts as no ad ready. Interstitials are paced by one counter that only a successful pass
 * through the show path resets.
 */
#include "game/services/AdsManager.h"

#include <memory>
#include <utility>

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"
#include "game/services/AdNetworkController.h"

namespace squadfire {

void AdsManager::Describe(sf::ComponentType& t) { sf::AddField(t, "playCount", &AdsManager::playCount); }

AdNetworkController* AdsManager::Adapter() { return AdNetworkController::Instance(); }

void AdsManager::LoadRewardedVideo() {
  AdNetworkController* adapter = Adapter();
  if (adapter && !adapter->IsRewardedReady()) adapter->RequestAndLoadRewardedAd();
}

void AdsManager::LoadInterstitial() {
  AdNetworkController* adapter = Adapter();
  if (adapter && !adapter->IsInterstitialReady()) adapter->RequestAndLoadInterstitialAd();
}

bool AdsManager::IsRewardedVideoReady() {
  AdNetworkController* adapter = Adapter();
  return adapter && adapter->IsRewardedReady();
}

void AdsManager::ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailed) {
  if (!IsRewardedVideoReady()) {
    Vesk::Log("AdsManager: no rewarded ad ready");
    if (onFailed) onFailed();
    return;
  }
  // A network could report the reward twice; the screens pay once.
  auto paid = std::make_shared<bool>(false);
  // The readiness test above also proved that there is an adapter. Copies of this callback share
  // one flag through the pointer, so a second report finds it set.
  Adapter()->ShowRewardedAd([paid, onSuccess = std::move(onSuccess)] {
    if (*paid) return;
    *paid = true;
    if (onSuccess) onSuccess();
  });
}

void AdsManager::ShowInterstitial() {
  ++countInterstitial;
  // With playCount 3, the calls that bring the count to 1 and 2 return here and the third goes on.
  // If no ad is ready then, the next call counts 4 and still passes.
  if (countInterstitial < playCount) return;
  AdNetworkController* adapter = Adapter();
  if (!adapter || !adapter->IsInterstitialReady()) {
    // The count stays where it is, so the next occasion tries again.
    LoadInterstitial();
    return;
  }
  adapter->ShowInterstitialAd();
  countInterstitial = 0;
}

}  // namespace squadfire
