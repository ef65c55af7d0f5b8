// The engine's ad network: it behaves, as the game sees it, like a real one. Loads take
// `latency` seconds of real time and fail by the fill rate (drawn from the runtime's seeded
// random numbers, so a seeded headless run repeats exactly); a shown full-screen ad covers the
// screen for its length and pays its reward only when watched to the end; what the simulated
// viewer does is a setting (see AdSimulationSettings).
//
// The window draws the covering ad from Showing(), ShownFormat() and RemainingSeconds(), with a
// close button that calls CloseShownAd(); headless runs leave it to the viewer setting.
//
// Trace (event "ad"; fields format, action, and per action):
//   load {unit}, loaded {unit}, load_failed {unit, error}   a load asked for and its result
//   show, opened, rewarded {amount, type}, closed {watched}  a full-screen ad (watched: to the end)
//   show_failed {error}                                      Show could not show
//   banner_show {position}, banner_hide                      the banner (format "banner")
//   inspector                                                the inspector opened (no format)
//
// Main thread only; callbacks arrive as AdNetwork says. Services::Tick drives it.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <vector>

#include "engine/platform/services/AdNetwork.h"
#include "engine/platform/services/AdSimulationSettings.h"
#include "engine/platform/services/ServiceWorker.h"

namespace sf {

class Runtime;

class SimulatedAdNetwork final : public AdNetwork {
 public:
  /// A network for `runtime` that behaves as `settings` say.
  SimulatedAdNetwork(Runtime& runtime, AdSimulationSettings settings);

  void Initialize(std::function<void()> done) override;
  void Load(AdFormat format, const std::string& unitId, LoadCallback done) override;
  bool IsReady(AdFormat format) const override;
  void Show(AdFormat format, AdShowCallbacks callbacks) override;
  bool ShowBanner(BannerPosition position) override;
  void HideBanner() override;
  bool BannerVisible() const override { return bannerVisible_; }
  void OpenAdInspector() override;
  int AddAppStateListener(AppStateListener listener) override;
  void RemoveAppStateListener(int id) override;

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
  /// Where the banner sits (meaningful while visible).
  BannerPosition bannerPosition() const { return bannerPosition_; }
  /// Whether Initialize has completed.
  bool initialized() const { return initialized_; }
  /// How often the inspector was opened.
  int inspectorOpens() const { return inspectorOpens_; }
  /// The behaviour in force.
  const AdSimulationSettings& settings() const { return settings_; }
  /// Changes the behaviour from now on (an ad already shown keeps its length).
  void SetSettings(AdSimulationSettings settings) { settings_ = std::move(settings); }

  /// Adds to `jobs` the completions due at real time `now`, in the order they became due.
  /// Called by Services::Tick.
  void CollectDue(double now, std::vector<ServiceWorker::Job>& jobs);

 private:
  struct Slot {
    bool loading = false;
    bool ready = false;
  };
  struct Pending {
    double due = 0;
    std::uint64_t order = 0;
    ServiceWorker::Job job;
  };
  struct ShownAd {
    AdFormat format = AdFormat::Rewarded;
    double end = 0;      // real time at which it has been watched to the end
    double closeAt = 0;  // real time at which a CloseEarly viewer closes it
    AdShowCallbacks callbacks;
    bool openedSent = false;
    bool rewardSent = false;
    bool closeRequested = false;
    bool closedEarly = false;
  };

  double Now() const;
  void Queue(double due, ServiceWorker::Job job);
  void QueueShowFailure(AdFormat format, std::string error, std::function<void(const std::string&)> failed);
  void TraceAd(AdFormat format, const char* action, nlohmann::json fields = nlohmann::json::object());
  Slot& slot(AdFormat format) { return slots_[static_cast<std::size_t>(format)]; }
  const Slot& slot(AdFormat format) const { return slots_[static_cast<std::size_t>(format)]; }

  Runtime& runtime_;
  AdSimulationSettings settings_;
  std::array<Slot, kAdFormatCount> slots_{};
  std::vector<Pending> pending_;
  std::uint64_t nextOrder_ = 0;
  std::optional<ShownAd> shown_;
  bool bannerVisible_ = false;
  BannerPosition bannerPosition_ = BannerPosition::Bottom;
  std::map<int, AppStateListener> listeners_;
  int nextListener_ = 1;
  int inspectorOpens_ = 0;
  bool initialized_ = false;
};

}  // namespace sf
