// The engine's ad network: it behaves, as the game sees it, like a real one. Loads take
// `latency` seconds of real time and fail by the fill rate (drawn from the runtime's seeded
// random numbers, so a seeded headless run repeats exactly); each successful load hands over an
// ad of its own (SimulatedAd). A shown full-screen ad covers the screen for its length and pays
// its reward only when watched to the end; an ad may expire a while after it loaded, by the
// device clock; what the simulated viewer does is a setting (see AdSimulationSettings).
//
// The window draws the covering ad from Showing(), ShownFormat() and RemainingSeconds(), with a
// close button that calls CloseShownAd(); headless runs leave it to the viewer setting. The
// inspector (OpenAdInspector) is an overlay of widgets listing every format's state
// (AdInspectorOverlay).
//
// Trace (event "ad"; keys format and action, and per action; "ad" is the ad's number in the run):
//   initialized                                   Initialize has completed (no format)
//   load {unit, keywords}, loaded {unit, ad},     a load asked for and its result
//   load_failed {unit, error}
//   show {ad}, opened {ad}, impression {ad},      a full-screen ad shown (watched: to its end);
//   paid {ad, micros, currency}, clicked {ad},    impression and paid come with opened, clicked
//   rewarded {ad, amount, type}, closed {ad, watched}   when the viewer clicks
//   show_failed {ad, error}                       Show could not show the ad
//   banner_show {ad, position}, banner_hide {ad}  the banner (format "banner")
//   destroy {ad}                                  an ad destroyed
//   inspector                                     the inspector opened (no format)
//   app_state {state}                             the app went to the background or came back
//
// Main thread only; callbacks arrive as AdNetwork says. Services::Tick drives it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/services/AdNetwork.h"
#include "engine/platform/services/AdSimulationSettings.h"
#include "engine/platform/services/ServiceWorker.h"

namespace sf {

class Runtime;
class DeviceClock;
class SimulatedAd;
class AdInspectorOverlay;

/// How one format stands in the simulated network (for the inspector and tests).
struct AdFormatState {
  /// Loads asked for and not yet answered.
  int loading = 0;
  /// Loaded ads that can still be shown.
  int ready = 0;
  /// Whether an ad of the format covers the screen (for a banner: is on screen).
  bool shown = false;
};

class SimulatedAdNetwork final : public AdNetwork {
 public:
  /// A network for `runtime` that behaves as `settings` say, ageing ads by `clock`.
  SimulatedAdNetwork(Runtime& runtime, const DeviceClock& clock, AdSimulationSettings settings);
  ~SimulatedAdNetwork() override;

  void Initialize(std::function<void()> done) override;
  void SetPausesGameUnderAds(bool pause) override { pausesGameUnderAds_ = pause; }
  void Load(const AdLoadOptions& options, LoadCallback done) override;
  void OpenAdInspector() override;
  int AddAppStateListener(AppStateListener listener) override;
  void RemoveAppStateListener(int id) override;
  void RunOnMainThread(std::function<void()> action) override;

  // --- the simulation's side (window, tests) ---
  /// Whether a full-screen ad covers the screen (from Show until it closes).
  bool Showing() const { return shown_.has_value() && !shown_->closeRequested; }
  /// The format of the covering ad, if any.
  std::optional<AdFormat> ShownFormat() const;
  /// Real seconds left until the covering ad has been watched to the end (0 when none).
  double RemainingSeconds() const;
  /// The player pressed the covering ad's close button. Before the end a rewarded ad pays
  /// nothing. False when no ad covers the screen.
  bool CloseShownAd();
  /// The app went to the background or came back: listeners hear it in the hand-over phase.
  void NotifyAppState(AppState state);
  /// Whether some loaded ad of `format` can be shown now.
  bool IsReady(AdFormat format) const { return State(format).ready > 0; }
  /// How `format` stands now.
  AdFormatState State(AdFormat format) const;
  /// Whether a banner is on screen.
  bool BannerVisible() const;
  /// Where the visible banner sits (meaningful while visible).
  BannerPosition bannerPosition() const;
  /// Whether Initialize has completed.
  bool initialized() const { return initialized_; }
  /// Whether the game asked to be paused under full-screen ads. The platforms the engine runs on
  /// keep the game running under the cover, as phones other than the one this is for do.
  bool pausesGameUnderAds() const { return pausesGameUnderAds_; }
  /// How often the inspector was opened.
  int inspectorOpens() const { return inspectorOpens_; }
  /// The inspector's overlay.
  AdInspectorOverlay& inspector() { return *inspector_; }
  /// The behaviour in force.
  const AdSimulationSettings& settings() const { return settings_; }
  /// Changes the behaviour from now on (an ad already shown keeps its length).
  void SetSettings(AdSimulationSettings settings) { settings_ = std::move(settings); }
  /// The device clock ads age by.
  const DeviceClock& deviceClock() const { return clock_; }

  /// Adds to `jobs` the completions due at real time `now`, in the order they became due.
  /// Called by Services::Tick.
  void CollectDue(double now, std::vector<ServiceWorker::Job>& jobs);

 private:
  friend class SimulatedAd;
  struct Pending {
    double due = 0;
    std::uint64_t order = 0;
    ServiceWorker::Job job;
  };
  struct ShownAd {
    std::shared_ptr<SimulatedAd> ad;
    double end = 0;      // real time at which it has been watched to the end
    double closeAt = 0;  // real time at which a CloseEarly viewer closes it
    std::function<void(const AdReward&)> rewarded;
    bool openedSent = false;
    bool rewardSent = false;
    bool closeRequested = false;
    bool closedEarly = false;
  };

  double Now() const;
  void Queue(double due, ServiceWorker::Job job);
  /// Queues `action` for the hand-over phase of the next Tick.
  void QueueNow(std::function<void()> action);
  void TraceAd(std::optional<AdFormat> format, const char* action, nlohmann::json fields = nlohmann::json::object());
  void CollectShown(double now, std::vector<ServiceWorker::Job>& jobs);
  // Called by SimulatedAd.
  void ShowAd(const std::shared_ptr<SimulatedAd>& ad, std::function<void(const AdReward&)> rewarded);
  void ShowBanner(const std::shared_ptr<SimulatedAd>& ad);
  void HideBanner(SimulatedAd& ad);
  void DestroyAd(SimulatedAd& ad);
  void FailShow(const std::shared_ptr<SimulatedAd>& ad, std::string error);
  std::vector<std::shared_ptr<SimulatedAd>> LiveAds() const;

  Runtime& runtime_;
  const DeviceClock& clock_;
  AdSimulationSettings settings_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);  // lets handles outlive the network
  std::array<int, kAdFormatCount> loading_{};
  std::vector<std::weak_ptr<SimulatedAd>> ads_;
  std::weak_ptr<SimulatedAd> banner_;  // the banner on screen
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  int nextAd_ = 1;
  std::optional<ShownAd> shown_;
  std::map<int, AppStateListener> listeners_;
  int nextListener_ = 1;
  int inspectorOpens_ = 0;
  bool initialized_ = false;
  bool pausesGameUnderAds_ = false;
  std::unique_ptr<AdInspectorOverlay> inspector_;
};

}  // namespace sf
