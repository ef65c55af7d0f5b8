/*
 * Turns the network's callback into a plain return value by running frames until it has fired.
 */
#include "tests/support/AdLoad.h"

#include "engine/platform/Services.h"
#include "tests/support/RunUntil.h"

namespace sf::test {

AdHandle LoadAdNow(Runtime& runtime, AdFormat format, const std::string& unit, BannerPosition position) {
  AdLoadOptions options;
  options.format = format;
  options.unitId = unit;
  options.bannerPosition = position;
  AdHandle loaded;
  bool answered = false;
  runtime.services().ads().Load(options, [&](AdHandle ad, const std::string&) {
    loaded = std::move(ad);
    answered = true;
  });
  // The wait ends on any answer, even one carrying an empty ad, since `answered` is tested and not
  // `loaded`.
  RunUntil(
      runtime, [&] { return answered; }, 600);
  return loaded;
}

}  // namespace sf::test
