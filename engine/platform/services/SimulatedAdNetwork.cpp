#include "engine/platform/services/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace sf {

namespace {
// Virtual time adds up 1/60 s steps; without a little slack an ad due at exactly 5 s could slip a
// frame depending on rounding.
constexpr double kSlack = 1e-9;
}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(Runtime& runtime, AdSimulationSettings settings)
    : runtime_(runtime), settings_(std::move(settings)) {}

double SimulatedAdNetwork::Now() const { return runtime_.clock().realTime(); }

void SimulatedAdNetwork::Queue(double due, ServiceWorker::Job job) {
  pending_.push_back({due, nextOrder_++, std::move(job)});
}

void SimulatedAdNetwork::TraceAd(AdFormat format, const char* action, nlohmann::json fields) {
  fields["format"] = AdFormatName(format);
  fields["action"] = action;
  runtime_.trace().Write("ad", std::move(fields));
}

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
  Queue(Now(), [this, done = std::move(done)]() mutable -> std::function<void()> {
    return [this, done = std::move(done)] {
      initialized_ = true;
      if (done) done();
    };
  });
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
  TraceAd(format, "load", {{"unit", unitId}});
  // Refusals answer like a network would: through the callback, never inside this call, and
  // without disturbing a load that is already under way.
  std::string refusal;
  if (unitId.empty()) refusal = "no ad unit id";
  if (slot(format).loading) refusal = "a load of this format is under way";
  if (!refusal.empty()) {
    Queue(Now(), [this, format, unitId, refusal, done = std::move(done)]() mutable -> std::function<void()> {
      return [this, format, unitId, refusal, done = std::move(done)] {
        TraceAd(format, "load_failed", {{"unit", unitId}, {"error", refusal}});
        if (done) done(false, refusal);
      };
    });
    return;
  }
  // Drawn even at a fill rate of 0 or 1, so the game draws the same numbers whatever the fill rate.
  const float draw = runtime_.random().Value();
  const bool filled = settings_.fillRate >= 1 || draw < settings_.fillRate;
  slot(format).loading = true;
  Queue(Now() + settings_.latency, [this, format, unitId, filled, done = std::move(done)]() mutable {
    // The network's answer is made here, on the worker; only its delivery touches the game.
    std::string error = filled ? "" : "no fill";
    return std::function<void()>([this, format, unitId, filled, error = std::move(error), done = std::move(done)] {
      slot(format).loading = false;
      slot(format).ready = filled;
      if (filled) {
        TraceAd(format, "loaded", {{"unit", unitId}});
      } else {
        TraceAd(format, "load_failed", {{"unit", unitId}, {"error", error}});
        if (format == AdFormat::Banner && bannerVisible_) HideBanner();
      }
      if (done) done(filled, error);
    });
  });
}

bool SimulatedAdNetwork::IsReady(AdFormat format) const { return slot(format).ready; }

void SimulatedAdNetwork::QueueShowFailure(AdFormat format, std::string error,
                                          std::function<void(const std::string&)> failed) {
  Queue(Now(), [this, format, error = std::move(error), failed = std::move(failed)]() mutable {
    return std::function<void()>([this, format, error = std::move(error), failed = std::move(failed)] {
      TraceAd(format, "show_failed", {{"error", error}});
      if (failed) failed(error);
    });
  });
}

void SimulatedAdNetwork::Show(AdFormat format, AdShowCallbacks callbacks) {
  TraceAd(format, "show");
  if (format == AdFormat::Banner) {
    Log::Warning("ads: a banner is shown with ShowBanner, not Show");
    QueueShowFailure(format, "a banner is not a full-screen ad", std::move(callbacks.failed));
    return;
  }
  if (shown_) {
    QueueShowFailure(format, "another ad is on screen", std::move(callbacks.failed));
    return;
  }
  if (!slot(format).ready) {
    QueueShowFailure(format, "no ad of this format is loaded", std::move(callbacks.failed));
    return;
  }
  slot(format).ready = false;
  const double now = Now();
  ShownAd ad;
  ad.format = format;
  ad.end = now + settings_.LengthOf(format);
  ad.closeAt = now + settings_.CloseEarlyAt(format);
  ad.callbacks = std::move(callbacks);
  shown_ = std::move(ad);
}

std::optional<AdFormat> SimulatedAdNetwork::ShownFormat() const {
  if (!Showing()) return std::nullopt;
  return shown_->format;
}

double SimulatedAdNetwork::RemainingSeconds() const {
  if (!Showing()) return 0;
  return std::max(0.0, shown_->end - Now());
}

bool SimulatedAdNetwork::CloseShownAd() {
  if (!Showing()) return false;
  shown_->closeRequested = true;
  shown_->closedEarly = Now() < shown_->end - kSlack;
  return true;
}

bool SimulatedAdNetwork::ShowBanner(BannerPosition position) {
  if (!slot(AdFormat::Banner).ready) {
    Log::Warning("ads: ShowBanner without a loaded banner");
    return false;
  }
  bannerVisible_ = true;
  bannerPosition_ = position;
  TraceAd(AdFormat::Banner, "banner_show", {{"position", BannerPositionName(position)}});
  return true;
}

void SimulatedAdNetwork::HideBanner() {
  if (!bannerVisible_) return;
  bannerVisible_ = false;
  TraceAd(AdFormat::Banner, "banner_hide");
}

void SimulatedAdNetwork::OpenAdInspector() {
  ++inspectorOpens_;
  Log::Info("ads: inspector opened (the simulated network has nothing to inspect)");
  runtime_.trace().Write("ad", {{"action", "inspector"}});
}

int SimulatedAdNetwork::AddAppStateListener(AppStateListener listener) {
  const int id = nextListener_++;
  listeners_.emplace(id, std::move(listener));
  return id;
}

void SimulatedAdNetwork::RemoveAppStateListener(int id) { listeners_.erase(id); }

void SimulatedAdNetwork::NotifyAppState(AppState state) {
  Queue(Now(), [this, state]() -> std::function<void()> {
    return [this, state] {
      // A listener may add or remove listeners; the ones present now all hear this change.
      std::vector<int> ids;
      for (const auto& entry : listeners_) ids.push_back(entry.first);
      for (int id : ids) {
        auto it = listeners_.find(id);
        if (it != listeners_.end() && it->second) {
          AppStateListener listener = it->second;
          listener(state);
        }
      }
    };
  });
}

void SimulatedAdNetwork::CollectDue(double now, std::vector<ServiceWorker::Job>& jobs) {
  std::vector<Pending> due;
  auto isDue = [now](const Pending& p) { return p.due <= now + kSlack; };
  for (Pending& p : pending_) {
    if (isDue(p)) due.push_back(std::move(p));
  }
  std::erase_if(pending_, isDue);
  std::sort(due.begin(), due.end(),
            [](const Pending& a, const Pending& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
  for (Pending& p : due) jobs.push_back(std::move(p.job));

  if (!shown_) return;
  ShownAd& ad = *shown_;
  const AdFormat format = ad.format;
  if (!ad.openedSent) {
    ad.openedSent = true;
    jobs.push_back([this, format, opened = ad.callbacks.opened]() -> std::function<void()> {
      return [this, format, opened] {
        TraceAd(format, "opened");
        if (opened) opened();
      };
    });
  }
  const bool watchedToEnd = ad.closeRequested ? !ad.closedEarly : now >= ad.end - kSlack;
  if (watchedToEnd && !ad.rewardSent && AdFormatPaysReward(format)) {
    ad.rewardSent = true;
    jobs.push_back([this, format, amount = settings_.rewardAmount, type = settings_.rewardType,
                    rewarded = ad.callbacks.rewarded]() -> std::function<void()> {
      return [this, format, amount, type, rewarded] {
        TraceAd(format, "rewarded", {{"amount", amount}, {"type", type}});
        if (rewarded) rewarded(amount, type);
      };
    });
  }
  const bool viewerCloses = (settings_.viewer == AdViewer::Watch && watchedToEnd) ||
                            (settings_.viewer == AdViewer::CloseEarly && now >= ad.closeAt - kSlack);
  if (ad.closeRequested || viewerCloses) {
    jobs.push_back([this, format, watchedToEnd, closed = ad.callbacks.closed]() -> std::function<void()> {
      return [this, format, watchedToEnd, closed] {
        TraceAd(format, "closed", {{"watched", watchedToEnd}});
        if (closed) closed();
      };
    });
    shown_.reset();
  }
}

}  // namespace sf
