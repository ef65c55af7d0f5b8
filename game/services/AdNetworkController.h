// AdNetworkController: the game's adapter over the ad network. Before its first frame it starts
// the analytics service and the network and listens to the app's background and foreground; it
// builds ad requests, loads, shows and destroys ads of the five formats, holding one handle per
// format, and shows a loaded app-open ad, while it is less than four hours old, when the game
// comes back to the foreground. Nothing loads at start-up, and nothing reloads by itself when an
// ad closes or fails: AdsManager asks again on the next menu or level start.
//
// The screens never call it: AdsManager (the facade) does, and the rewarded-interstitial,
// app-open, banner, inspector and consent operations are there to be bound to controls: every
// operation without arguments is also a named message of the same name
// (Send(object, "RequestAndLoadAppOpenAd")).
//
// Settings (the runtime's settings "ads.NAME", or NAME in dataDir/"ads_settings.json"):
//   unit.rewarded, unit.interstitial            the game's own ad units
//   unit.rewarded_interstitial, unit.app_open,  the test ad units of those formats
//   unit.banner
//   keyword                                     the targeting keyword of every request
// The defaults are names of our own (see the .cpp); an empty unit is refused by the network.
//
// Debug log: "Initialization complete." once the network has started; "App State is Background"
// or "App State is Foreground" at each change. Main thread only: every network callback arrives in
// the frame's hand-over phase.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/services/AdNetwork.h"
#include "engine/scene/Ref.h"
#include "game/core/SingletonBehaviour.h"

namespace squadfire {

class AdNetworkController : public SingletonBehaviour<AdNetworkController> {
 public:
  /// How long a loaded app-open ad may be shown.
  static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
  /// The named message the objects of OnAdOpeningEvent receive.
  static constexpr const char* kAdOpeningMessage = "AdOpening";
  /// The named message the objects of OnAdClosedEvent receive.
  static constexpr const char* kAdClosedMessage = "AdClosed";

  /// Objects sent "AdOpening" when any full-screen ad opens (set in the scene; the code adds none).
  std::vector<sf::Ref<sf::SceneObject>> OnAdOpeningEvent;
  /// Objects sent "AdClosed" when any full-screen ad closes (set in the scene; the code adds none).
  std::vector<sf::Ref<sf::SceneObject>> OnAdClosedEvent;

  /// Load time of the current app-open ad plus APPOPEN_TIMEOUT, in ms since 1970 on the device
  /// clock; unset while no app-open ad has loaded.
  std::optional<std::int64_t> appOpenExpireTime;
  /// The loaded ads, one per format; empty for none. A handle is replaced only when a new ad of
  /// its format has loaded.
  sf::AdHandle appOpenAd;
  /// Never set: the game shows no banner.
  sf::AdHandle bannerView;
  sf::AdHandle interstitialAd;
  sf::AdHandle rewardedAd;
  sf::AdHandle rewardedInterstitialAd;

  /// The consent scene's number in the build order.
  static constexpr int kConsentSceneIndex = 2;

  /// Reads the ad units and the keyword from the settings.
  void Created() override;
  /// Starts analytics and the network, and subscribes to app-state changes.
  void Started() override;

  /// Loads a rewarded ad; a held one stays held until the new one arrives.
  void RequestAndLoadRewardedAd();
  /// Whether a rewarded ad is held and the network can show it.
  bool IsRewardedReady() const;
  /// Shows the held rewarded ad; `onSuccess` runs when the viewer has earned the reward.
  void ShowRewardedAd(std::function<void()> onSuccess);

  /// Destroys the held interstitial ad, then loads a new one.
  void RequestAndLoadInterstitialAd();
  /// Whether an interstitial ad is held and can be shown.
  bool IsInterstitialReady() const;
  /// Shows the held interstitial ad.
  void ShowInterstitialAd();
  /// Destroys the held interstitial ad, if any.
  void DestroyInterstitialAd();

  /// Loads a rewarded interstitial ad (test ad unit).
  void RequestAndLoadRewardedInterstitialAd();
  /// Shows the held rewarded interstitial ad, if any; its reward is ignored.
  void ShowRewardedInterstitialAd();

  /// True when an app-open ad is held, can be shown, and the device clock is before
  /// appOpenExpireTime.
  bool IsAppOpenAdAvailable() const;
  /// Destroys and forgets the held app-open ad, then loads a new one (test ad unit, portrait).
  void RequestAndLoadAppOpenAd();
  /// Destroys and forgets the held app-open ad, if any.
  void DestroyAppOpenAd();
  /// Shows the held app-open ad if IsAppOpenAdAvailable; otherwise nothing.
  void ShowAppOpenAd();
  /// The network's news that the game went to the background or came to the foreground.
  void OnAppStateChanged(sf::AppState state);

  /// Does nothing: the game shows no banner.
  void RequestBannerAd();
  /// Destroys the banner if one is held (never the case).
  void DestroyBannerAd();
  /// Opens the network's inspector.
  void OpenAdInspector();
  /// Loads the consent scene (kConsentSceneIndex), which replaces the play scene.
  void LoadConsentScene();

  /// A request with the targeting keyword and nothing else.
  sf::AdRequest CreateAdRequest() const;

  /// The ad unit of `format` and the keyword, as the settings give them.
  const std::string& unitId(sf::AdFormat format) const;
  const std::string& keyword() const { return keyword_; }

  /// Prefab fields: OnAdOpeningEvent, OnAdClosedEvent; the operations' named messages.
  static void Describe(sf::ComponentType& t);

 private:
  using Store = void (AdNetworkController::*)(sf::AdHandle ad);
  /// Loads one ad of `format`; its completion hands the ad to `store`.
  void Load(sf::AdFormat format, Store store);
  void StoreRewarded(sf::AdHandle ad) { rewardedAd = std::move(ad); }
  void StoreInterstitial(sf::AdHandle ad) { interstitialAd = std::move(ad); }
  void StoreRewardedInterstitial(sf::AdHandle ad) { rewardedInterstitialAd = std::move(ad); }
  void StoreAppOpen(sf::AdHandle ad);
  /// Attaches the per-ad events: opened and closed raise the scene events, the rest only report.
  void AttachEvents(sf::AdHandle& ad);
  void Raise(const std::vector<sf::Ref<sf::SceneObject>>& event, const char* message);
  /// Where ad events could be reported; it outputs nothing.
  void PrintStatus(const std::string& message) const;
  sf::AdNetwork& network() const;

  std::string units_[sf::kAdFormatCount];
  std::string keyword_;
};

}  // namespace squadfire
