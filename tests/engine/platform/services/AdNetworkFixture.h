// The ad tests' fixture: a runtime whose ad network loads and records results.
#pragma once

#include <string>
#include <vector>

#include "tests/engine/platform/services/ServicesFixture.h"

namespace sf::test {

struct LoadResult {
  int calls = 0;
  bool ok = false;
  std::string error;
  std::uint64_t frame = 0;
};

class AdNetworkTest : public ServicesTest {
 protected:
  SimulatedAdNetwork& ads() { return services().simulatedAds(); }
  /// Loads `format` and records the result.
  void Load(AdFormat format, LoadResult& result, const std::string& unit = "unit-1") {
    ads().Load(format, unit, [this, &result](bool ok, const std::string& error) {
      ++result.calls;
      result.ok = ok;
      result.error = error;
      result.frame = runtime_->clock().frame();
    });
  }
  /// Loads `format` and runs frames until it is ready.
  void LoadNow(AdFormat format) {
    LoadResult r;
    Load(format, r);
    for (int i = 0; i < 600 && r.calls == 0; ++i) runtime_->RunFrame();
    ASSERT_TRUE(r.ok) << r.error;
  }
  std::vector<std::string> AdActions() const {
    std::vector<std::string> out;
    for (const auto& line : Trace("ad")) out.push_back(line["action"].get<std::string>());
    return out;
  }
};

}  // namespace sf::test
