// How the simulated ad network behaves: fill rate, load latency, ad lengths, what the viewer
// does and the reward paid. Read from the runtime's settings and from dataDir/"ads_settings.json"
// (same names without "ads."; the runtime's settings win):
//   ads.fill_rate       0..1, share of loads that get an ad (default 1)
//   ads.latency         seconds a load takes, success or not (default 0.5)
//   ads.length          seconds every full-screen ad lasts (defaults: rewarded and rewarded
//                       interstitial 5, interstitial and app open 3)
//   ads.length.FORMAT   seconds for one format (FORMAT as in AdFormatName), over ads.length
//   ads.viewer          "watch": watches to the end, then closes; "close_early": closes after
//                       ads.close_after; "never": watches and leaves it on screen until the close
//                       button (SimulatedAdNetwork::CloseShownAd) is pressed (default "watch")
//   ads.close_after     seconds before a "close_early" viewer closes (default: half the length)
//   ads.reward_amount   reward paid by a rewarded ad (default 1)
//   ads.reward_type     its kind (default "reward")
//   ads.expire_after    seconds on the device clock after its load until an ad can no longer be
//                       shown (default: never)
//   ads.viewer_clicks   whether the viewer clicks every ad it opens (default false)
//   ads.paid_micros     what each impression earns, in millionths (default 2500)
//   ads.paid_currency   in this currency (default "USD")
// A malformed value is a warning and the default. Plain data; any thread.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "engine/platform/services/AdTypes.h"

namespace sf {

/// What the simulated viewer does with a full-screen ad.
enum class AdViewer { Watch, CloseEarly, Never };

struct AdSimulationSettings {
  /// Share of loads that succeed.
  double fillRate = 1;
  /// Real seconds from Load to its result.
  double latency = 0.5;
  /// Real seconds each format's ad lasts (banner unused).
  std::array<double, kAdFormatCount> length = {5, 3, 5, 3, 0};
  /// What the viewer does.
  AdViewer viewer = AdViewer::Watch;
  /// Seconds before a CloseEarly viewer closes; negative: half the ad's length.
  double closeAfter = -1;
  /// Reward of a rewarded ad.
  int rewardAmount = 1;
  /// Kind of the reward.
  std::string rewardType = "reward";
  /// Device-clock seconds an ad can be shown after its load; negative: forever.
  double expireAfter = -1;
  /// Whether the viewer clicks the ads it opens.
  bool viewerClicks = false;
  /// What an impression earns, in millionths of paidCurrency.
  std::int64_t paidMicros = 2500;
  /// The currency of paidMicros.
  std::string paidCurrency = "USD";

  /// Seconds `format` lasts.
  double LengthOf(AdFormat format) const { return length[static_cast<std::size_t>(format)]; }
  /// Seconds into an ad of `format` at which a CloseEarly viewer closes it.
  double CloseEarlyAt(AdFormat format) const;

  /// Reads the settings (see above) from `settings` and `dataDir`/"ads_settings.json".
  static AdSimulationSettings Read(const std::map<std::string, std::string>& settings,
                                   const std::filesystem::path& dataDir);
};

}  // namespace sf
