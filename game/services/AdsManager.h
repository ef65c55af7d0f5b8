// AdsManager: the screens' door to the ad network, kept minimal for now: it keeps one rewarded and
// one interstitial ad loading and paces interstitials to every playCount-th occasion. The full ads
// behaviour (rewarded shows with their actions, the network adapter, ad unit settings) comes later
// with the ads work; until then the ad units are fixed names.
// Main thread only; the network's callbacks arrive in the frame's hand-over phase.
#pragma once

#include "game/core/SingletonBehaviour.h"

namespace squadfire {

class AdsManager : public SingletonBehaviour<AdsManager> {
 public:
  /// Show an interstitial at every playCount-th occasion (1 or less: at every one). The boot
  /// replaces it with the remote configuration's "inter_playCount" when that is available.
  int playCount = 3;

  /// Asks for a rewarded ad unless one is ready or on its way; on every entry to the menu.
  void LoadRewardedVideo();
  /// The same for the interstitial; on every entry to the level.
  void LoadInterstitial();
  /// One interstitial occasion (a finished level): shows one every playCount-th time if it is
  /// ready, else asks for one and tries again at the next occasion.
  void ShowInterstitial();

  /// Prefab field: playCount.
  static void Describe(sf::ComponentType& t);

 private:
  /// Occasions since the last interstitial shown; a new run starts at 0.
  int countInterstitial = 0;
  bool rewardedLoading_ = false;
  bool interstitialLoading_ = false;
};

}  // namespace squadfire
