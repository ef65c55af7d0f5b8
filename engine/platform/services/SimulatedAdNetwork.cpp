/*
 * Turns the game's ad requests into jobs that wait in `pending_` until CollectDue moves the due
 * ones into its caller's list. A job returns a second function, and that one holds the game's
 * callbacks, so they run later than the request that caused them. A full-screen ad takes another
 * path: ShowAd fills `shown_`, and CollectShown looks at it on each collection, adding the opened,
 * reward and close events until it clears it. Banners have no timeline; they are tracked by the
 * weak `banner_` alone.
 */
#include "engine/platform/services/SimulatedAdNetwork.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/services/AdInspectorOverlay.h"
#include "engine/platform/services/SimulatedAd.h"

namespace sf {

namespace {
// Virtual time adds up 1/60 s steps; without a little slack an ad due at exactly 5 s could slip a
// frame depending on rounding.
constexpr double kSlack = 1e-9;
}  // namespace

// `inspector_` is the last member declared, so the other members already exist when the overlay
// receives `*this`, and it is the first to be destroyed. `runtime` and `clock` are held by
// reference and must outlive the network.
SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime, const DeviceClock& clock, AdSimulationSettings settings)
    : runtime_(runtime),
      clock_(clock),
      settings_(std::move(settings)),
      inspector_(std::make_unique<AdInspectorOverlay>(runtime, *this)) {}

// Defined here because destroying `inspector_` needs the complete AdInspectorOverlay, which the
// header only forward-declares.
SimulatedAdNetwork::~SimulatedAdNetwork() = default;

double SimulatedAdNetwork::Now() const { return runtime_.clock().realTime(); }

// `nextOrder_` records the order of queueing, which CollectDue uses to break ties between equal
// due times.
void SimulatedAdNetwork::Queue(double due, ServiceWorker::Job job) {
  pending_.push_back({due, nextOrder_++, std::move(job)});
}

// Wraps `action` in a job that does no work itself and just hands the action over. The action is
// moved out, so the job is good for one run.
void SimulatedAdNetwork::QueueNow(std::function<void()> action) {
  Queue(Now(), [action = std::move(action)]() mutable { return std::move(action); });
}

void SimulatedAdNetwork::TraceAd(std::optional<AdFormat> format, const char* action, nlohmann::json fields) {
  if (format) fields["format"] = AdFormatName(*format);
  fields["action"] = action;
  runtime_.trace().Write("ad", std::move(fields));
}

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
  QueueNow([this, done = std::move(done)] {
    initialized_ = true;
    TraceAd(std::nullopt, "initialized");
    if (done) done();
  });
}

void SimulatedAdNetwork::Load(const AdLoadOptions& options, LoadCallback done) {
  const AdFormat format = options.format;
  TraceAd(format, "load", {{"unit", options.unitId}, {"keywords", options.request.keywords}});
  if (options.unitId.empty()) {
    // Refused like a network would: through the callback, never inside this call.
    QueueNow([this, format, done = std::move(done)] {
      TraceAd(format, "load_failed", {{"unit", ""}, {"error", "no ad unit id"}});
      if (done) done(nullptr, "no ad unit id");
    });
    return;
  }
  // Drawn even at a fill rate of 0 or 1, so the game draws the same numbers whatever the fill rate.
  const float draw = runtime_.random().Value();
  // The comparison is strict, so a draw of 0 still fails at a fill rate of 0; at 0.3, a draw of
  // 0.29 fills and 0.3 does not. The outcome is fixed here, and a later SetSettings does not
  // change it.
  const bool filled = settings_.fillRate >= 1 || draw < settings_.fillRate;
  // Counted only past the empty-unit refusal, whose answer does not decrement it; the delivery
  // below takes it back for both outcomes.
  ++loading_[static_cast<std::size_t>(format)];
  Queue(Now() + settings_.latency, [this, options, filled, done = std::move(done)]() mutable {
    // The network's answer is made here, on the worker; only its delivery touches the game.
    std::string error = filled ? "" : "no fill";
    return std::function<void()>(
        [this, options = std::move(options), error = std::move(error), done = std::move(done)] {
          // Lowered before `done` runs, so a callback that asks for State no longer sees this load
          // as pending.
          --loading_[static_cast<std::size_t>(options.format)];
          if (!error.empty()) {
            TraceAd(options.format, "load_failed", {{"unit", options.unitId}, {"error", error}});
            if (done) done(nullptr, error);
            return;
          }
          std::optional<std::int64_t> expires;
          // The lifetime starts at delivery, not at the request: 2.5 s becomes 2500 ms added to
          // the device time. A negative setting leaves `expires` unset, so the ad never expires.
          if (settings_.expireAfter >= 0) expires = clock_.NowMs() + std::llround(settings_.expireAfter * 1000.0);
          const int number = nextAd_++;
          auto ad = std::make_shared<SimulatedAd>(*this, alive_, number, options, expires);
          // The game's handles own the ads and `ads_` only observes them, so entries whose ad is
          // gone are dropped as each new one is added.
          std::erase_if(ads_, [](const std::weak_ptr<SimulatedAd>& a) { return a.expired(); });
          ads_.push_back(ad);
          TraceAd(options.format, "loaded", {{"unit", options.unitId}, {"ad", number}});
          if (done) done(ad, "");
        });
  });
}

std::vector<std::shared_ptr<SimulatedAd>> SimulatedAdNetwork::LiveAds() const {
  std::vector<std::shared_ptr<SimulatedAd>> out;
  for (const auto& weak : ads_) {
    if (auto ad = weak.lock()) out.push_back(std::move(ad));
  }
  return out;
}

AdFormatState SimulatedAdNetwork::State(AdFormat format) const {
  AdFormatState s;
  s.loading = loading_[static_cast<std::size_t>(format)];
  for (const auto& ad : LiveAds()) {
    if (ad->format() == format && ad->CanShow()) ++s.ready;
  }
  // Showing() is tested first because `shown_` may be empty.
  s.shown = format == AdFormat::Banner ? BannerVisible() : (Showing() && shown_->ad->format() == format);
  return s;
}

// Holding `ad` in the queued action keeps it alive until the failure is delivered, even if the
// game drops its handle meanwhile.
void SimulatedAdNetwork::FailShow(const std::shared_ptr<SimulatedAd>& ad, std::string error) {
  QueueNow([this, ad, error = std::move(error)] {
    TraceAd(ad->format(), "show_failed", {{"ad", ad->number()}, {"error", error}});
    if (ad->events().failedToShow) ad->events().failedToShow(error);
  });
}

void SimulatedAdNetwork::ShowAd(const std::shared_ptr<SimulatedAd>& ad, std::function<void(const AdReward&)> rewarded) {
  TraceAd(ad->format(), "show", {{"ad", ad->number()}});
  if (const std::string why = ad->Unshowable(); !why.empty()) {
    FailShow(ad, why);
    return;
  }
  // Tests `shown_` rather than Showing(): after a close request the ad still occupies the slot
  // until CollectShown has queued its closed event. A refused ad keeps `shown_` false on itself,
  // so this refusal does not use it up.
  if (shown_) {
    FailShow(ad, "another ad is on screen");
    return;
  }
  ad->shown_ = true;
  const double now = Now();
  ShownAd shown;
  shown.ad = ad;
  // Both times are fixed now, so later settings leave this ad alone. A 30 s ad shown at 12.0 ends
  // at 42.0.
  shown.end = now + settings_.LengthOf(ad->format());
  shown.closeAt = now + settings_.CloseEarlyAt(ad->format());
  shown.rewarded = std::move(rewarded);
  shown_ = std::move(shown);
}

void SimulatedAdNetwork::ShowBanner(const std::shared_ptr<SimulatedAd>& ad) {
  if (const std::string why = ad->Unshowable(); !why.empty()) {
    TraceAd(AdFormat::Banner, "show", {{"ad", ad->number()}});
    FailShow(ad, why);
    return;
  }
  // Only one banner is on screen at a time. Showing the visible one again does not hide it first.
  if (auto previous = banner_.lock(); previous && previous != ad) HideBanner(*previous);
  ad->shown_ = true;
  banner_ = ad;
  TraceAd(AdFormat::Banner, "banner_show",
          {{"ad", ad->number()}, {"position", BannerPositionName(ad->bannerPosition())}});
}

void SimulatedAdNetwork::HideBanner(SimulatedAd& ad) {
  auto visible = banner_.lock();
  // Any ad may be passed, as DestroyAd does; only the one on screen is affected.
  if (visible.get() != &ad) return;
  banner_.reset();
  TraceAd(AdFormat::Banner, "banner_hide", {{"ad", ad.number()}});
}

void SimulatedAdNetwork::DestroyAd(SimulatedAd& ad) {
  HideBanner(ad);
  TraceAd(ad.format(), "destroy", {{"ad", ad.number()}});
}

bool SimulatedAdNetwork::BannerVisible() const { return !banner_.expired(); }

BannerPosition SimulatedAdNetwork::bannerPosition() const {
  auto visible = banner_.lock();
  return visible ? visible->bannerPosition() : BannerPosition::Bottom;
}

std::optional<AdFormat> SimulatedAdNetwork::ShownFormat() const {
  if (!Showing()) return std::nullopt;
  return shown_->ad->format();
}

double SimulatedAdNetwork::RemainingSeconds() const {
  if (!Showing()) return 0;
  return std::max(0.0, shown_->end - Now());
}

// Only marks the request; CollectShown delivers the close. Showing() turns false at once, so a
// second press returns false.
bool SimulatedAdNetwork::CloseShownAd() {
  if (!Showing()) return false;
  shown_->closeRequested = true;
  shown_->closedEarly = Now() < shown_->end - kSlack;
  return true;
}

void SimulatedAdNetwork::OpenAdInspector() {
  ++inspectorOpens_;
  runtime_.trace().Write("ad", {{"action", "inspector"}});
  inspector_->Open();
}

int SimulatedAdNetwork::AddAppStateListener(AppStateListener listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void SimulatedAdNetwork::RemoveAppStateListener(int id) { listeners_.erase(id); }

void SimulatedAdNetwork::RunOnMainThread(std::function<void()> action) {
  runtime_.mainThread().Post(std::move(action));
}

void SimulatedAdNetwork::NotifyAppState(AppState state) {
  QueueNow([this, state] {
    TraceAd(std::nullopt, "app_state", {{"state", AppStateName(state)}});
    // A listener may add or remove listeners; the ones present now all hear this change.
    std::vector<int> ids;
    for (const auto& entry : listeners_) ids.push_back(entry.first);
    for (int id : ids) {
      auto it = listeners_.find(id);
      if (it != listeners_.end() && it->second) {
        // Copied because the listener may remove itself, which would destroy the stored function
        // while it runs. The lookup by id skips listeners removed by an earlier one.
        AppStateListener listener = it->second;
        listener(state);
      }
    }
  });
}

void SimulatedAdNetwork::CollectDue(double now, std::vector<ServiceWorker::Job>& jobs) {
  std::vector<Pending> due;
  auto isDue = [now](const Pending& p) { return p.due <= now + kSlack; };
  for (Pending& p : pending_) {
    if (isDue(p)) due.push_back(std::move(p));
  }
  // Moving an entry's job out leaves its `due` number intact, so the same test finds the entries
  // to erase.
  std::erase_if(pending_, isDue);
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) jobs.push_back(std::move(p.job));
  CollectShown(now, jobs);
}

void SimulatedAdNetwork::CollectShown(double now, std::vector<ServiceWorker::Job>& jobs) {
  if (!shown_) return;
  ShownAd& shown = *shown_;
  // A copy, since `shown_` is reset below while the queued events still need the ad.
  const std::shared_ptr<SimulatedAd> ad = shown.ad;
  const AdFormat format = ad->format();
  const int number = ad->number();
  // Each event is read from the ad when it is delivered: the game may set them at any time.
  auto deliver = [&jobs](std::function<void()> action) {
    jobs.push_back([action = std::move(action)]() mutable { return std::move(action); });
  };
  if (!shown.openedSent) {
    shown.openedSent = true;
    const AdValue value{settings_.paidMicros, settings_.paidCurrency};
    const bool clicks = settings_.viewerClicks;
    deliver([this, ad, format, number, value, clicks] {
      TraceAd(format, "opened", {{"ad", number}});
      if (ad->events().opened) ad->events().opened();
      TraceAd(format, "impression", {{"ad", number}});
      if (ad->events().impression) ad->events().impression();
      TraceAd(format, "paid", {{"ad", number}, {"micros", value.micros}, {"currency", value.currency}});
      if (ad->events().paid) ad->events().paid(value);
      if (!clicks) return;
      TraceAd(format, "clicked", {{"ad", number}});
      if (ad->events().clicked) ad->events().clicked();
    });
  }
  // A close request is judged by the moment of the press: with an end at 42.0, a press at 41.0
  // collected at 42.1 still counts as closed early.
  const bool watchedToEnd = shown.closeRequested ? !shown.closedEarly : now >= shown.end - kSlack;
  // `rewardSent` keeps the reward to one payment when the ad stays on screen past its end over
  // several collections. It is queued ahead of the closed event.
  if (watchedToEnd && !shown.rewardSent && AdFormatPaysReward(format)) {
    shown.rewardSent = true;
    const AdReward reward{settings_.rewardAmount, settings_.rewardType};
    deliver([this, format, number, reward, rewarded = shown.rewarded] {
      TraceAd(format, "rewarded", {{"ad", number}, {"amount", reward.amount}, {"type", reward.type}});
      if (rewarded) rewarded(reward);
    });
  }
  // With any other viewer setting the ad stays until CloseShownAd is called.
  const bool viewerCloses = (settings_.viewer == AdViewer::Watch && watchedToEnd) ||
                            (settings_.viewer == AdViewer::CloseEarly && now >= shown.closeAt - kSlack);
  if (shown.closeRequested || viewerCloses) {
    deliver([this, ad, format, number, watchedToEnd] {
      TraceAd(format, "closed", {{"ad", number}, {"watched", watchedToEnd}});
      if (ad->events().closed) ad->events().closed();
    });
    // The slot is freed during collection, before the queued closed event runs, so a `closed`
    // handler can show the next ad straight away.
    shown_.reset();
  }
}

}  // namespace sf
