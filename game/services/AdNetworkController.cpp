/*
 * Sends every ad load down one path and keeps the resulting handles for the show calls. Load
 * builds the request from the unit and keyword that Created has read, so Created must run first.
 * When the network answers, the ad gets its event handlers and then goes to the store method
 * chosen by the request. Opened and closed events travel on to scene objects as named messages.
 * Callbacks from the network hold a reference to the controller and test it before use, since they
 * may arrive after it has gone.
 */
#include "game/services/AdNetworkController.h"

#include <utility>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "engine/platform/services/SettingsReader.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {

// Names of our own, recognisable in a trace; the rewarded-interstitial, app-open and banner
// formats run on test units.
constexpr const char* kDefaultUnits[sf::kAdFormatCount] = {
    "squadfire-rewarded",                    // rewarded
    "squadfire-interstitial",                // interstitial
    "squadfire-test-rewarded-interstitial",  // rewarded interstitial
    "squadfire-test-app-open",               // app open
    "squadfire-test-banner",                 // banner
};
constexpr const char* kDefaultKeyword = "arcade";

// The format's number is the index into units_, and the rows of kDefaultUnits follow the same
// order. Created also casts plain integers back to formats, so the formats must run from 0 to
// kAdFormatCount - 1 without gaps.
std::size_t Index(sf::AdFormat format) { return static_cast<std::size_t>(format); }

}  // namespace

void AdNetworkController::Describe(sf::ComponentType& t) {
  sf::AddField(t, "OnAdOpeningEvent", &AdNetworkController::OnAdOpeningEvent);
  sf::AddField(t, "OnAdClosedEvent", &AdNetworkController::OnAdClosedEvent);
  // The operations a control (or a test script) may call by name.
  const std::pair<const char*, void (AdNetworkController::*)()> operations[] = {
      {"RequestAndLoadRewardedAd", &AdNetworkController::RequestAndLoadRewardedAd},
      {"RequestAndLoadInterstitialAd", &AdNetworkController::RequestAndLoadInterstitialAd},
      {"ShowInterstitialAd", &AdNetworkController::ShowInterstitialAd},
      {"DestroyInterstitialAd", &AdNetworkController::DestroyInterstitialAd},
      {"RequestAndLoadRewardedInterstitialAd", &AdNetworkController::RequestAndLoadRewardedInterstitialAd},
      {"ShowRewardedInterstitialAd", &AdNetworkController::ShowRewardedInterstitialAd},
      {"RequestAndLoadAppOpenAd", &AdNetworkController::RequestAndLoadAppOpenAd},
      {"DestroyAppOpenAd", &AdNetworkController::DestroyAppOpenAd},
      {"ShowAppOpenAd", &AdNetworkController::ShowAppOpenAd},
      {"RequestBannerAd", &AdNetworkController::RequestBannerAd},
      {"DestroyBannerAd", &AdNetworkController::DestroyBannerAd},
      {"OpenAdInspector", &AdNetworkController::OpenAdInspector},
      {"LoadConsentScene", &AdNetworkController::LoadConsentScene},
  };
  // ShowRewardedAd is not in the table: it takes a callback, and the table holds only operations
  // without arguments.
  for (const auto& [name, operation] : operations) t.Message(name, operation);
}

sf::AdNetwork& AdNetworkController::network() const { return runtime().services().ads(); }

void AdNetworkController::Created() {
  const sf::RuntimeOptions& options = runtime().options();
  const sf::SettingsReader reader(options.settings, "ads.", options.dataDir / "ads_settings.json");
  for (int i = 0; i < sf::kAdFormatCount; ++i) {
    const auto format = static_cast<sf::AdFormat>(i);
    // The key comes from the engine's name for the format, so a format renamed there would read
    // another setting and fall back to the default here.
    units_[i] = reader.Text("unit." + std::string(sf::AdFormatName(format)), kDefaultUnits[i]);
  }
  keyword_ = reader.Text("keyword", kDefaultKeyword);
}

const std::string& AdNetworkController::unitId(sf::AdFormat format) const { return units_[Index(format)]; }

void AdNetworkController::Started() {
  runtime().services().analytics().Initialize();
  network().SetPausesGameUnderAds(true);
  sf::Ref<AdNetworkController> self(this);
  network().Initialize([self] {
    if (!self) return;
    self->network().RunOnMainThread([] { Vesk::Log("Initialization complete."); });
  });
  network().AddAppStateListener([self](sf::AppState state) {
    if (self) self->OnAppStateChanged(state);
  });
}

sf::AdRequest AdNetworkController::CreateAdRequest() const {
  sf::AdRequest request;
  request.keywords.push_back(keyword_);
  return request;
}

// `store` is a member pointer, so the formats share this code and differ only in where the
// finished ad ends up.
void AdNetworkController::Load(sf::AdFormat format, Store store) {
  sf::AdLoadOptions options;
  options.format = format;
  options.unitId = unitId(format);
  options.request = CreateAdRequest();
  options.orientation = sf::ScreenOrientation::Portrait;
  sf::Ref<AdNetworkController> self(this);
  network().Load(options, [self, store](sf::AdHandle ad, const std::string& error) {
    if (!self) return;
    // A failed load keeps whatever ad was held; the next menu or level start asks again.
    if (!error.empty()) {
      self->PrintStatus("ad failed to load: " + error);
      return;
    }
    // An answer with neither error nor ad is dropped too, so a store method never replaces a held
    // ad with an empty handle.
    if (!ad) return;
    // The handlers go on while `ad` still holds the ad; the next line moves it away.
    self->AttachEvents(ad);
    (self.Get()->*store)(std::move(ad));
  });
}

// The lifetime counts from the ad's arrival, not from the request: 4 hours are 14,400,000 ms, so
// an ad stored at 1,000,000 expires at 15,400,000.
void AdNetworkController::StoreAppOpen(sf::AdHandle ad) {
  appOpenAd = std::move(ad);
  appOpenExpireTime = runtime().services().deviceClock().NowMs() +
                      std::chrono::duration_cast<std::chrono::milliseconds>(APPOPEN_TIMEOUT).count();
}

// The handlers capture the controller and not the ad, so an ad's own events do not keep it alive.
void AdNetworkController::AttachEvents(sf::AdHandle& ad) {
  sf::Ref<AdNetworkController> self(this);
  sf::AdEvents events;
  events.opened = [self] {
    if (self) self->Raise(self->OnAdOpeningEvent, kAdOpeningMessage);
  };
  events.closed = [self] {
    if (self) self->Raise(self->OnAdClosedEvent, kAdClosedMessage);
  };
  events.failedToShow = [self](const std::string& error) {
    if (self) self->PrintStatus("ad failed to show: " + error);
  };
  events.impression = [self] {
    if (self) self->PrintStatus("ad recorded an impression");
  };
  events.clicked = [self] {
    if (self) self->PrintStatus("ad was clicked");
  };
  events.paid = [self](const sf::AdValue& value) {
    if (self) self->PrintStatus("ad paid " + std::to_string(value.micros) + " micros of " + value.currency);
  };
  ad->SetEvents(std::move(events));
}

void AdNetworkController::Raise(const std::vector<sf::Ref<sf::SceneObject>>& event, const char* message) {
  // The list is copied: a receiver may change the scene's objects.
  const std::vector<sf::Ref<sf::SceneObject>> targets = event;
  for (const sf::Ref<sf::SceneObject>& target : targets) {
    // Tested inside the loop because an earlier receiver may have destroyed a later one.
    if (target) sf::Send(*target, message);
  }
}

void AdNetworkController::PrintStatus(const std::string& /*message*/) const {}

void AdNetworkController::RequestAndLoadRewardedAd() {
  Load(sf::AdFormat::Rewarded, &AdNetworkController::StoreRewarded);
}

bool AdNetworkController::IsRewardedReady() const { return rewardedAd && rewardedAd->CanShow(); }

// Without a held ad `onSuccess` is dropped without a call, and a failure to show goes only to
// PrintStatus. A caller that needs an answer has to check IsRewardedReady first.
void AdNetworkController::ShowRewardedAd(std::function<void()> onSuccess) {
  if (!rewardedAd) return;
  // The reward's amount and kind are the network's business; the game pays its own.
  rewardedAd->Show([onSuccess = std::move(onSuccess)](const sf::AdReward&) {
    // Calling an empty std::function would throw, so a caller may pass none.
    if (onSuccess) onSuccess();
  });
}

void AdNetworkController::RequestAndLoadInterstitialAd() {
  // Unlike the rewarded ad, the old one goes before the new one is asked for. Until the load
  // succeeds there is no interstitial, and a failed load leaves none.
  DestroyInterstitialAd();
  Load(sf::AdFormat::Interstitial, &AdNetworkController::StoreInterstitial);
}

bool AdNetworkController::IsInterstitialReady() const { return interstitialAd && interstitialAd->CanShow(); }

void AdNetworkController::ShowInterstitialAd() {
  if (interstitialAd) interstitialAd->Show();
}

// Destroy has to come before reset, which gives up the handle needed to call it. The empty handle
// then makes a repeated call harmless.
void AdNetworkController::DestroyInterstitialAd() {
  if (!interstitialAd) return;
  interstitialAd->Destroy();
  interstitialAd.reset();
}

void AdNetworkController::RequestAndLoadRewardedInterstitialAd() {
  Load(sf::AdFormat::RewardedInterstitial, &AdNetworkController::StoreRewardedInterstitial);
}

void AdNetworkController::ShowRewardedInterstitialAd() {
  if (rewardedInterstitialAd) rewardedInterstitialAd->Show([](const sf::AdReward&) {});
}

// The order matters: the handle is tested before it is used and the expiry before it is read. The
// comparison is strict, so an ad is no longer available at the exact millisecond of its expiry.
bool AdNetworkController::IsAppOpenAdAvailable() const {
  return appOpenAd && appOpenAd->CanShow() && appOpenExpireTime &&
         runtime().services().deviceClock().NowMs() < *appOpenExpireTime;
}

void AdNetworkController::RequestAndLoadAppOpenAd() {
  DestroyAppOpenAd();
  Load(sf::AdFormat::AppOpen, &AdNetworkController::StoreAppOpen);
}

// The expiry time stays behind, but it has no effect: IsAppOpenAdAvailable tests the handle first,
// and the next stored ad overwrites the time.
void AdNetworkController::DestroyAppOpenAd() {
  if (!appOpenAd) return;
  appOpenAd->Destroy();
  appOpenAd.reset();
}

void AdNetworkController::ShowAppOpenAd() {
  // An expired ad is not shown, but it stays held until it is destroyed or replaced.
  if (IsAppOpenAdAvailable()) appOpenAd->Show();
}

// The show is handed to the main thread, with the state copied into the callback. Coming to the
// foreground loads nothing, so this has an effect only if RequestAndLoadAppOpenAd has been called
// before and its ad is still available.
void AdNetworkController::OnAppStateChanged(sf::AppState state) {
  Vesk::Log(std::string("App State is ") + (state == sf::AppState::Foreground ? "Foreground" : "Background"));
  sf::Ref<AdNetworkController> self(this);
  network().RunOnMainThread([self, state] {
    if (self && state == sf::AppState::Foreground) self->ShowAppOpenAd();
  });
}

void AdNetworkController::RequestBannerAd() {}

void AdNetworkController::DestroyBannerAd() {
  // Load is not called for the banner format, so the handle is empty and the method ends here.
  if (!bannerView) return;
  bannerView->Destroy();
  bannerView.reset();
}

void AdNetworkController::OpenAdInspector() { network().OpenAdInspector(); }

void AdNetworkController::LoadConsentScene() { runtime().LoadScene(kConsentSceneIndex); }

}  // namespace squadfire
