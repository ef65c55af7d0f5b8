/*
 * Fills the simulated ad network's settings by offering each field's current value to a
 * SettingsReader as the default. Lengths are read in two layers, first one for all full-screen
 * formats and then one per format. CloseEarlyAt later derives from the result the moment an
 * impatient viewer leaves.
 */
#include "engine/platform/services/AdSimulationSettings.h"

#include <algorithm>
#include <cmath>

#include "engine/platform/services/SettingsReader.h"

namespace sf {

namespace {
// An ad longer than this is a typo, not a setting.
constexpr double kMaxSeconds = 3600;
}  // namespace

// A negative closeAfter means half the ad, so 5 seconds gives 2.5. Otherwise the ad's length caps
// it: 10 seconds on a 5-second ad gives 5.
double AdSimulationSettings::CloseEarlyAt(AdFormat format) const {
  const double full = LengthOf(format);
  return closeAfter < 0 ? full * 0.5 : std::min(closeAfter, full);
}

AdSimulationSettings AdSimulationSettings::Read(const std::map<std::string, std::string>& settings,
                                                const std::filesystem::path& dataDir) {
  const SettingsReader reader(settings, "ads.", dataDir / "ads_settings.json");
  AdSimulationSettings s;
  s.fillRate = reader.Number("fill_rate", s.fillRate, 0, 1);
  s.latency = reader.Number("latency", s.latency, 0, kMaxSeconds);
  // The default of -1 lies below the allowed range, so it can only mean that no common length was
  // set.
  const double every = reader.Number("length", -1, 0, kMaxSeconds);
  for (int i = 0; i < kAdFormatCount; ++i) {
    const auto format = static_cast<AdFormat>(i);
    if (format == AdFormat::Banner) continue;
    double& length = s.length[static_cast<std::size_t>(i)];
    if (every >= 0) length = every;
    // The common length is this read's default, so length 10 with length.rewarded 20 gives
    // rewarded ads 20 and the other full-screen formats 10.
    length = reader.Number("length." + std::string(AdFormatName(format)), length, 0, kMaxSeconds);
  }
  const std::string viewer = reader.Choice("viewer", "watch", {"watch", "close_early", "never"});
  s.viewer = viewer == "close_early" ? AdViewer::CloseEarly : viewer == "never" ? AdViewer::Never : AdViewer::Watch;
  s.closeAfter = reader.Number("close_after", s.closeAfter, 0, kMaxSeconds);
  // The upper limit of 1e9 keeps the rounded value within an int.
  s.rewardAmount = static_cast<int>(std::lround(reader.Number("reward_amount", s.rewardAmount, 0, 1e9)));
  s.rewardType = reader.Text("reward_type", s.rewardType);
  s.expireAfter = reader.Number("expire_after", s.expireAfter, 0, 9e12);
  s.viewerClicks = reader.Flag("viewer_clicks", s.viewerClicks);
  s.paidMicros = std::llround(reader.Number("paid_micros", static_cast<double>(s.paidMicros), 0, 1e15));
  s.paidCurrency = reader.Text("paid_currency", s.paidCurrency);
  return s;
}

}  // namespace sf
