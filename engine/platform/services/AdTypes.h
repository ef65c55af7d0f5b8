// The words of the ad network: formats, banner positions, app states and the callbacks of a
// shown ad. Plain data; any thread.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace sf {

/// The kinds of ad a network serves.
enum class AdFormat { Rewarded, Interstitial, RewardedInterstitial, AppOpen, Banner };
/// Number of formats (for tables indexed by format).
inline constexpr int kAdFormatCount = 5;

/// Where a banner sits on the screen.
enum class BannerPosition { Top, Bottom };

/// Whether the app is in front of the player.
enum class AppState { Foreground, Background };

/// What the network calls back while a full-screen ad is shown. Every callback runs on the main
/// thread, in the frame's hand-over phase; any may be empty.
struct AdShowCallbacks {
  /// The ad covers the screen.
  std::function<void()> opened;
  /// The ad has gone; the game goes on.
  std::function<void()> closed;
  /// The player watched a rewarded ad to the end and earned `amount` of `type`. Comes before closed.
  std::function<void(int amount, const std::string& type)> rewarded;
  /// The ad could not be shown (not loaded, another ad on screen...); no other callback follows.
  std::function<void(const std::string& error)> failed;
};

/// The format's name in traces and settings: "rewarded", "interstitial", "rewarded_interstitial",
/// "app_open", "banner".
std::string_view AdFormatName(AdFormat format);
/// The format named `name`, or nothing.
std::optional<AdFormat> AdFormatFromName(std::string_view name);
/// Whether the format pays a reward when watched to the end.
bool AdFormatPaysReward(AdFormat format);
/// "top" or "bottom".
std::string_view BannerPositionName(BannerPosition position);
/// "foreground" or "background".
std::string_view AppStateName(AppState state);

}  // namespace sf
