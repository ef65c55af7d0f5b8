// The words of the ad network: formats, requests, banner positions, app states, rewards, paid
// values and the events of one loaded ad. Plain data; any thread.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {

/// The kinds of ad a network serves.
enum class AdFormat { Rewarded, Interstitial, RewardedInterstitial, AppOpen, Banner };
/// Number of formats (for tables indexed by format).
inline constexpr int kAdFormatCount = 5;

/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

/// Which way up the screen is held; an app-open ad is made for one.
enum class ScreenOrientation { Portrait, Landscape };

/// Whether the app is in front of the player.
enum class AppState { Foreground, Background };

/// What an ad request carries to the network besides the ad unit.
struct AdRequest {
  /// Targeting keywords.
  std::vector<std::string> keywords;
};

/// Everything a load names.
struct AdLoadOptions {
  AdFormat format = AdFormat::Rewarded;
  /// The ad unit to fill.
  std::string unitId;
  AdRequest request;
  /// The screen's orientation (app-open ads).
  ScreenOrientation orientation = ScreenOrientation::Portrait;
  /// Where a banner goes when shown (banners).
  BannerPosition bannerPosition = BannerPosition::Bottom;
};

/// The reward of a rewarded ad watched to its end.
struct AdReward {
  int amount = 0;
  std::string type;
};

/// What an impression earned, as the network reports it.
struct AdValue {
  /// Millionths of a unit of `currency`.
  std::int64_t micros = 0;
  std::string currency;
};

/// The events of one loaded ad, set on it after it has loaded. Every callback runs on the main
/// thread, in the frame's hand-over phase; any may be empty.
struct AdEvents {
  /// The ad's full-screen content opened (it covers the screen).
  std::function<void()> opened;
  /// The ad's full-screen content closed; the game goes on.
  std::function<void()> closed;
  /// Show could not show the ad (used up, destroyed, expired, another ad on screen...).
  std::function<void(const std::string& error)> failedToShow;
  /// The network counted an impression of the ad.
  std::function<void()> impression;
  /// The player clicked the ad.
  std::function<void()> clicked;
  /// The network reports what the impression earned.
  std::function<void(const AdValue& value)> paid;
};

/// The format's name in traces and settings: "rewarded", "interstitial", "rewarded_interstitial",
/// "app_open", "banner".
std::string_view AdFormatName(AdFormat format);
/// The format named `name`, or nothing.
std::optional<AdFormat> AdFormatFromName(std::string_view name);
/// Whether the format pays a reward when watched to the end.
bool AdFormatPaysReward(AdFormat format);
/// Whether an ad of the format covers the screen when shown (every format but the banner).
bool AdFormatIsFullScreen(AdFormat format);
/// "top" or "bottom".
std::string_view BannerPositionName(BannerPosition position);
/// "portrait" or "landscape".
std::string_view ScreenOrientationName(ScreenOrientation orientation);
/// "foreground" or "background".
std::string_view AppStateName(AppState state);

}  // namespace sf
