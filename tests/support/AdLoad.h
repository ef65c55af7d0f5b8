// Loading one ad of the simulated network and waiting for it, as the ad tests and the overlay's
// picture tests need before they can show one.
#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/services/AdNetwork.h"

namespace sf::test {

/// Loads an ad of `format` for `unit` through the runtime's network and runs frames (at most ten
/// seconds' worth) until it arrives; the ad, or empty when the load failed or never answered.
AdHandle LoadAdNow(Runtime& runtime, AdFormat format, const std::string& unit = "unit-1",
                   BannerPosition position = BannerPosition::Bottom);

}  // namespace sf::test
