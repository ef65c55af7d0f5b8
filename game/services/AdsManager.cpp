#include "game/services/AdsManager.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/platform/Services.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {
// Fixed until the ads work brings the ad unit settings.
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
