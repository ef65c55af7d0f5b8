// The ad tests' fixture: a runtime whose ad network loads and records results.
#pragma once

#include <string>
#include <vector>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/AdLoad.h"

namespace sf::test {

struct LoadResult {
  int calls = 0;
  AdHandle ad;
  std::string error;
  std::uint64_t frame = 0;
};

class AdNetworkTest : public ServicesTest {
 protected:
  SimulatedAdNetwork& ads() { return services().simulatedAds(); }
  /// Loads `format` and records the result.
  void Load(AdFormat format, LoadResult& result, const std::string& unit = "unit-1") {
    AdLoadOptions options;
    options.format = format;
    options.unitId = unit;
    ads().Load(options, [this, &result](AdHandle ad, const std::string& error) {
      ++result.calls;
      result.ad = std::move(ad);
      result.error = error;
      result.frame = runtime_->clock().frame();
    });
  }
  /// Loads `format` and runs frames until it has arrived.
  AdHandle LoadNow(AdFormat format) {
    AdHandle ad = LoadAdNow(*runtime_, format);
    EXPECT_TRUE(ad) << "the load of " << AdFormatName(format) << " did not bring an ad";
    return ad;
  }
  std::vector<std::string> AdActions() const {
    std::vector<std::string> out;
    for (const auto& line : Trace("ad")) out.push_back(line["action"].get<std::string>());
    return out;
  }
};

}  // namespace sf::test
