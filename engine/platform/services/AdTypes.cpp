/*
 * Converts the ad vocabulary to and from the words used in settings and traces. One table serves
 * both directions for formats, so a name that AdFormatName gives for a real format is read back by
 * AdFormatFromName as the same format.
 */
#include "engine/platform/services/AdTypes.h"

namespace sf {

namespace {
// Indexed by the enum's value: the order must match AdFormat, or names silently move to other
// formats.
constexpr std::string_view kFormatNames[kAdFormatCount] = {"rewarded", "interstitial", "rewarded_interstitial",
                                                           "app_open", "banner"};
}  // namespace

std::string_view AdFormatName(AdFormat format) {
  const int i = static_cast<int>(format);
  // The range check keeps a number cast to AdFormat from reading outside the table.
  return i >= 0 && i < kAdFormatCount ? kFormatNames[i] : "unknown";
}

std::optional<AdFormat> AdFormatFromName(std::string_view name) {
  for (int i = 0; i < kAdFormatCount; ++i) {
    if (kFormatNames[i] == name) return static_cast<AdFormat>(i);
  }
  return std::nullopt;
}

bool AdFormatPaysReward(AdFormat format) {
  return format == AdFormat::Rewarded || format == AdFormat::RewardedInterstitial;
}

bool AdFormatIsFullScreen(AdFormat format) { return format != AdFormat::Banner; }

std::string_view BannerPositionName(BannerPosition position) {
  return position == BannerPosition::Top ? "top" : "bottom";
}

std::string_view ScreenOrientationName(ScreenOrientation orientation) {
  return orientation == ScreenOrientation::Portrait ? "portrait" : "landscape";
}

std::string_view AppStateName(AppState state) { return state == AppState::Foreground ? "foreground" : "background"; }

}  // namespace sf
