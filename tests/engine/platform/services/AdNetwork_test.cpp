// The simulated ad network as the game sees it: loads with latency and fill rate, completions in
// the hand-over phase on the main thread, banners, app states, and repeatable seeded runs.
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Scene.h"
#include "tests/engine/platform/services/AdNetworkFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

using test::AdNetworkTest;
using test::LoadResult;

TEST_F(AdNetworkTest, ALoadAtFillRateZeroFails) {
  Start({{"ads.fill_rate", "0"}});
  LoadResult r;
  Load(AdFormat::Rewarded, r);
  runtime_->RunFrames(60);
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.error, "no fill");
  EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded));
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "load_failed"}));
}

struct LatencyCase {
  const char* latency;
  std::uint64_t frame;  // the frame whose hand-over phase brings the result
};

class AdLoadLatency : public AdNetworkTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(AdLoadLatency, ALoadAtFillRateOneSucceedsAfterTheLatencyInVirtualTime) {
  Start({{"ads.fill_rate", "1"}, {"ads.latency", GetParam().latency}});
  LoadResult r;
  Load(AdFormat::Interstitial, r);
  while (runtime_->clock().frame() < GetParam().frame - 1) runtime_->RunFrame();
  EXPECT_EQ(r.calls, 0);
  EXPECT_FALSE(ads().IsReady(AdFormat::Interstitial));
  runtime_->RunFrame();
  EXPECT_EQ(r.calls, 1);
  EXPECT_TRUE(r.ok);
  EXPECT_EQ(r.frame, GetParam().frame);
  EXPECT_TRUE(ads().IsReady(AdFormat::Interstitial));
}

// 60 frames are one second of virtual time.
INSTANTIATE_TEST_SUITE_P(Ads, AdLoadLatency,
                         ::testing::Values(LatencyCase{"0", 1}, LatencyCase{"0.5", 30}, LatencyCase{"2", 120}),
                         [](const auto& param_info) { return "Frame" + std::to_string(param_info.param.frame); });

class PhaseRecorder : public Component {
 public:
  void Frame() override {
    log->push_back("Frame " + std::to_string(runtime().clock().frame()));
    if (runtime().clock().frame() != 1) return;
    runtime().services().ads().Load(AdFormat::Rewarded, "unit", [this](bool, const std::string&) {
      log->push_back("Loaded " + std::to_string(runtime().clock().frame()));
      loadedOn = std::this_thread::get_id();
    });
  }
  std::vector<std::string>* log = nullptr;
  std::thread::id loadedOn;
};

TEST_F(AdNetworkTest, CompletionsRunOnTheMainThreadInTheHandOverPhase) {
  Start({{"ads.latency", "0"}});
  std::vector<std::string> log;
  auto* recorder = runtime_->scene().CreateObject("recorder").Attach<PhaseRecorder>();
  recorder->log = &log;
  runtime_->SetRenderHook([&] { log.push_back("Render " + std::to_string(runtime_->clock().frame())); });
  runtime_->RunFrames(2);
  EXPECT_EQ(log, (std::vector<std::string>{"Frame 1", "Loaded 1", "Render 1", "Frame 2", "Render 2"}));
  EXPECT_EQ(recorder->loadedOn, std::this_thread::get_id());
  // The completion did pass through the worker thread on its way.
  EXPECT_EQ(services().worker().jobsRun(), 1u);
  EXPECT_NE(services().worker().threadId(), std::this_thread::get_id());
}

TEST_F(AdNetworkTest, NothingIsCalledBackInsideTheCallThatCausedIt) {
  Start({{"ads.latency", "0"}});
  int calls = 0;
  ads().Load(AdFormat::Rewarded, "", [&](bool ok, const std::string& error) {
    ++calls;
    EXPECT_FALSE(ok);
    EXPECT_EQ(error, "no ad unit id");
  });
  AdShowCallbacks show;
  show.failed = [&](const std::string& error) {
    ++calls;
    EXPECT_EQ(error, "no ad of this format is loaded");
  };
  ads().Show(AdFormat::Interstitial, show);
  bool initialized = false;
  ads().Initialize([&] { initialized = true; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(initialized);
  runtime_->RunFrame();
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(initialized);
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "show", "load_failed", "show_failed"}));
}

TEST_F(AdNetworkTest, ASecondLoadWhileOneIsUnderWayFailsAndLeavesTheFirst) {
  Start({{"ads.latency", "1"}});
  LoadResult first;
  LoadResult second;
  Load(AdFormat::Rewarded, first);
  Load(AdFormat::Rewarded, second);
  runtime_->RunFrame();
  EXPECT_EQ(second.calls, 1);
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(first.calls, 0);
  runtime_->RunFrames(59);
  EXPECT_TRUE(first.ok);
  EXPECT_TRUE(ads().IsReady(AdFormat::Rewarded));
}

TEST_F(AdNetworkTest, ABannerShowsOnlyOnceLoadedAndHidesWithoutUnloading) {
  Start({{"ads.latency", "0"}});
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  EXPECT_FALSE(ads().ShowBanner(BannerPosition::Top));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "banner"));
  LoadNow(AdFormat::Banner);
  EXPECT_TRUE(ads().ShowBanner(BannerPosition::Top));
  EXPECT_TRUE(ads().BannerVisible());
  EXPECT_EQ(ads().bannerPosition(), BannerPosition::Top);
  ads().HideBanner();
  EXPECT_FALSE(ads().BannerVisible());
  EXPECT_TRUE(ads().IsReady(AdFormat::Banner));
  EXPECT_FALSE(ads().Showing()) << "a banner does not cover the screen";
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "loaded", "banner_show", "banner_hide"}));
}

TEST_F(AdNetworkTest, AppStateListenersHearChangesInTheHandOverPhase) {
  Start();
  std::vector<AppState> heard;
  const int id = ads().AddAppStateListener([&](AppState s) { heard.push_back(s); });
  ads().NotifyAppState(AppState::Background);
  EXPECT_TRUE(heard.empty());
  runtime_->RunFrame();
  ads().NotifyAppState(AppState::Foreground);
  runtime_->RunFrame();
  EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
  ads().RemoveAppStateListener(id);
  ads().NotifyAppState(AppState::Background);
  runtime_->RunFrame();
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(AdNetworkTest, TheInspectorOpeningIsRecorded) {
  Start();
  ads().OpenAdInspector();
  EXPECT_EQ(ads().inspectorOpens(), 1);
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"inspector"}));
}

// A game-like loop: keep a rewarded ad loaded, show it whenever ready.
std::vector<std::string> PlayAds(Runtime& runtime) {
  AdNetwork& ads = runtime.services().ads();
  std::function<void()> load = [&] {
    ads.Load(AdFormat::Rewarded, "unit", [&](bool, const std::string&) {
      if (!ads.IsReady(AdFormat::Rewarded)) load();
    });
  };
  load();
  for (int frame = 0; frame < 1200; ++frame) {
    if (ads.IsReady(AdFormat::Rewarded)) {
      AdShowCallbacks c;
      c.closed = load;
      ads.Show(AdFormat::Rewarded, c);
    }
    runtime.RunFrame();
  }
  std::vector<std::string> lines;
  for (const auto& line : runtime.trace().Events("ad")) lines.push_back(line.dump());
  return lines;
}

TEST_F(AdNetworkTest, ASeededRunRepeatsExactly) {
  const std::map<std::string, std::string> settings = {
      {"ads.fill_rate", "0.5"}, {"ads.latency", "0.3"}, {"ads.length", "1"}};
  const auto first = PlayAds(Start(settings, 7));
  const auto again = PlayAds(Start(settings, 7));
  const auto other = PlayAds(Start(settings, 8));
  EXPECT_GT(first.size(), 40u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

}  // namespace
}  // namespace sf
