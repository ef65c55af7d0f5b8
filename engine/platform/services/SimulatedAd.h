// SimulatedAd: one ad loaded by the SimulatedAdNetwork, the handle the game holds. It knows its
// format, ad unit and number in the run, whether it was shown or destroyed, when it expires on
// the device clock, and the events the game set on it; showing and destroying go through its
// network, which draws the covering ad and calls the events back.
//
// A handle may outlive its network (a test that drops the runtime first): it then can no longer
// be shown and its calls do nothing. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/platform/services/AdNetwork.h"

namespace sf {

class SimulatedAdNetwork;

class SimulatedAd final : public LoadedAd, public std::enable_shared_from_this<SimulatedAd> {
 public:
  /// An ad of `network` (alive while `alive` is), the `number`-th of the run, loaded as `options`
  /// say at device time `loadedAtMs`; it can be shown until `expiresAtMs` (forever when unset).
  SimulatedAd(SimulatedAdNetwork& network, std::weak_ptr<bool> alive, int number, AdLoadOptions options,
              std::optional<std::int64_t> expiresAtMs);

  AdFormat format() const override { return options_.format; }
  const std::string& unitId() const override { return options_.unitId; }
  bool CanShow() const override;
  void SetEvents(AdEvents events) override { events_ = std::move(events); }
  void Show(std::function<void(const AdReward& reward)> rewarded = {}) override;
  void Hide() override;
  void Destroy() override;

  /// Its number in the run (1 is the first ad loaded), as the trace names it.
  int number() const { return number_; }
  /// The events the game set.
  const AdEvents& events() const { return events_; }
  /// Why Show cannot show it, or empty when it can.
  std::string Unshowable() const;
  /// Whether it was shown (a full-screen ad is used up by that).
  bool shown() const { return shown_; }
  /// Whether it was destroyed.
  bool destroyed() const { return destroyed_; }
  /// Whether its time is up on the device clock.
  bool expired() const;
  /// Where it sits as a banner.
  BannerPosition bannerPosition() const { return options_.bannerPosition; }

 private:
  friend class SimulatedAdNetwork;
  SimulatedAdNetwork* network() const { return alive_.expired() ? nullptr : &network_; }

  SimulatedAdNetwork& network_;
  std::weak_ptr<bool> alive_;
  int number_ = 0;
  AdLoadOptions options_;
  std::optional<std::int64_t> expiresAtMs_;
  AdEvents events_;
  bool shown_ = false;
  bool destroyed_ = false;
};

}  // namespace sf
