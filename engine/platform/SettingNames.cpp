/*
 * Builds the list of known setting names once, on first use, and answers membership queries by
 * binary search over that sorted list.
 */
#include "engine/platform/SettingNames.h"

#include <algorithm>

#include "engine/platform/services/AdTypes.h"

namespace sf {

namespace {

std::vector<std::string> MakeNames() {
  std::vector<std::string> names = {
      // DeviceClock
      "clock.start",
      "clock.utc_offset",
      // Screen
      "screen.width",
      "screen.height",
      "screen.dpi",
      // AudioSystem
      "audio.backend",
      // Services: remote values, notifications
      "remote_config.path",
      "notifications.status_readable",
      // AdSimulationSettings
      "ads.fill_rate",
      "ads.latency",
      "ads.length",
      "ads.viewer",
      "ads.close_after",
      "ads.reward_amount",
      "ads.reward_type",
      "ads.expire_after",
      "ads.viewer_clicks",
      "ads.paid_micros",
      "ads.paid_currency",
      // the game's ad units and targeting (AdNetworkController)
      "ads.keyword",
  };
  // Casting the index relies on AdFormat's values running from 0 without gaps; a format beyond
  // kAdFormatCount would have its names refused.
  for (int i = 0; i < kAdFormatCount; ++i) {
    const std::string format(AdFormatName(static_cast<AdFormat>(i)));
    names.push_back("ads.length." + format);
    names.push_back("ads.unit." + format);
  }
  // IsSettingName's binary search needs this order, so names may be listed above in any order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

const std::vector<std::string>& SettingNames() {
  static const std::vector<std::string> names = MakeNames();
  return names;
}

bool IsSettingName(std::string_view name) {
  const std::vector<std::string>& names = SettingNames();
  // std::less<> compares the view with the stored strings directly, without building a temporary
  // std::string.
  return std::binary_search(names.begin(), names.end(), name, std::less<>());
}

}  // namespace sf
