// AdsManager: the screens' door to the ads. It keeps a rewarded ad loaded (asked for on every
// entry to the menu) and an interstitial (on every entry to the level), paces interstitials to
// every playCount-th occasion, and shows a rewarded ad for a reward screen with that screen's
// success and failure actions. It speaks to the network only through AdNetworkController.
//
// A shown ad is not replaced when it closes: until the next menu or level start asks again, the
// adapter holds an ad that can no longer be shown, and a reward button pressed meanwhile runs its
// failure action. Main thread only; the network's callbacks arrive in the frame's hand-over phase,
// so a success action always runs on the main thread, never inside ShowRewardedVideo.
#pragma once

#include <functional>

#include "game/core/SingletonBehaviour.h"

namespace squadfire {

class AdNetworkController;

class AdsManager : public SingletonBehaviour<AdsManager> {
 public:
  /// Show an interstitial at every playCount-th occasion (1 or less: at every one). The boot
  /// replaces it with the remote configuration's "inter_playCount" when that is available.
  int playCount = 3;

  /// Asks for a rewarded ad unless the adapter holds one that can still be shown; on every entry
  /// to the menu.
  void LoadRewardedVideo();
  /// The same for the interstitial; on every entry to the level.
  void LoadInterstitial();
  /// One interstitial occasion (a finished level): shows one every playCount-th time if it is
  /// ready, else asks for one and tries again at the next occasion.
  void ShowInterstitial();

  /// Whether the adapter holds a rewarded ad that can be shown now.
  bool IsRewardedVideoReady();
  /// Shows the rewarded ad when one is ready: `onSuccess` runs once, when the viewer has earned the
  /// reward; an ad closed early or one that fails to show runs neither. With no ad ready nothing is
  /// shown and `onFailed` runs at once. Either action may be empty.
  void ShowRewardedVideo(std::function<void()> onSuccess, std::function<void()> onFailed);

  /// Prefab field: playCount.
  static void Describe(sf::ComponentType& t);

 private:
  static AdNetworkController* Adapter();

  /// Occasions since the last interstitial shown; a new run starts at 0.
  int countInterstitial = 0;
};

}  // namespace squadfire
