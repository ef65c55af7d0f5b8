// Shared by the ad adapter and facade tests: a bare runtime (no scene asset) with the adapter on an
// object of its own, started on the first frame, over a simulated network that answers loads at
// once and shows interstitials for one second.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/platform/Services.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "tests/game/services/GameServicesFixture.h"

namespace squadfire::test {

class AdControllerTest : public ServicesFixture {
 protected:
  /// Starts the runtime with `settings` over the quick defaults and places the adapter.
  void StartAds(std::map<std::string, std::string> settings = {}) {
    settings.emplace("ads.latency", "0");
    settings.emplace("ads.length", "1");
    Start({}, std::move(settings));
    adapter_ = scene().CreateObject("AdNetworkController").Attach<AdNetworkController>();
    runtime().RunFrame();
  }
  AdNetworkController& adapter() { return *adapter_; }
  sf::SimulatedAdNetwork& network() { return runtime().services().simulatedAds(); }
  /// The trace's ad actions of `format`, oldest first.
  std::vector<std::string> Actions(sf::AdFormat format) {
    std::vector<std::string> out;
    for (const auto& line : Events("ad")) {
      if (line.value("format", "") == sf::AdFormatName(format)) out.push_back(line["action"].get<std::string>());
    }
    return out;
  }
  /// Runs frames for `seconds` of real time.
  void Run(double seconds) { RunSeconds(seconds); }

 private:
  AdNetworkController* adapter_ = nullptr;
};

}  // namespace squadfire::test
