/*
 * A handle to one ad that keeps its own state and passes showing, hiding and destroying on to the
 * network. The network can go away before the ad does, so each use of network() checks for null
 * first.
 */
#include "engine/platform/services/SimulatedAd.h"

#include "engine/platform/DeviceClock.h"
#include "engine/platform/services/SimulatedAdNetwork.h"

namespace sf {

SimulatedAd::SimulatedAd(SimulatedAdNetwork& network, std::weak_ptr<bool> alive, int number, AdLoadOptions options,
                         std::optional<std::int64_t> expiresAtMs)
    : network_(network),
      alive_(std::move(alive)),
      number_(number),
      options_(std::move(options)),
      expiresAtMs_(expiresAtMs) {}

bool SimulatedAd::expired() const {
  const SimulatedAdNetwork* n = network();
  // An ad without an expiry time never expires. One with it expires at that exact millisecond, and
  // also once the network, and so its clock, is gone.
  return expiresAtMs_ && (!n || n->deviceClock().NowMs() >= *expiresAtMs_);
}

// Gives the first reason that applies; an empty string means the ad can be shown.
std::string SimulatedAd::Unshowable() const {
  if (!network()) return "the ad network has gone";
  if (destroyed_) return "the ad was destroyed";
  // A banner may be shown again after it was hidden; a full-screen ad is used up by one showing.
  if (shown_ && AdFormatIsFullScreen(format())) return "the ad was shown already";
  if (expired()) return "the ad has expired";
  return "";
}

bool SimulatedAd::CanShow() const { return Unshowable().empty(); }

void SimulatedAd::Show(std::function<void(const AdReward& reward)> rewarded) {
  SimulatedAdNetwork* n = network();
  if (!n) return;
  if (format() == AdFormat::Banner) {
    // A banner has no reward, so `rewarded` is dropped here. shared_from_this() needs the ad to be
    // owned by a shared_ptr.
    n->ShowBanner(shared_from_this());
  } else {
    n->ShowAd(shared_from_this(), std::move(rewarded));
  }
}

void SimulatedAd::Hide() {
  if (SimulatedAdNetwork* n = network(); n && format() == AdFormat::Banner) n->HideBanner(*this);
}

void SimulatedAd::Destroy() {
  if (destroyed_) return;
  // The network is told while destroyed_ is still false; the flag is then set even if the network
  // has gone.
  if (SimulatedAdNetwork* n = network()) n->DestroyAd(*this);
  destroyed_ = true;
}

}  // namespace sf
