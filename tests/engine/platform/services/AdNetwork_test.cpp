// The simulated ad network as the game sees it: loads with latency and fill rate, each bringing
// an ad of its own; completions in the hand-over phase on the main thread; expiry by the device
// clock; banners; app states; and repeatable seeded runs.
#include <gtest/gtest.h>

#include <thread>

#include "engine/scene/Scene.h"
#include "tests/engine/platform/services/AdNetworkFixture.h"

namespace sf {
namespace {

using test::AdNetworkTest;
using test::LoadResult;

TEST_F(AdNetworkTest, ALoadAtFillRateZeroFails) {
  // A fill rate of zero makes the outcome certain whatever the seed.
  Start({{"ads.fill_rate", "0"}});
  LoadResult r;
  Load(AdFormat::Rewarded, r);
  runtime_->RunFrames(60);
  // Exactly one call: a failed load reports once and is not tried again by the network.
  EXPECT_EQ(r.calls, 1);
  EXPECT_FALSE(r.ad);
  EXPECT_EQ(r.error, "no fill");
  EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded));
  // A failed load must leave the count of loads under way, or the format would look busy for good.
  EXPECT_EQ(ads().State(AdFormat::Rewarded).loading, 0);
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "load_failed"}));
}

// Latency is given in seconds and frames run at 60 a second, so 0.5 s means frame 30. Zero latency
// still means frame 1, because a result waits for a hand-over phase.
struct LatencyCase {
  const char* latency;
  std::uint64_t frame;  // the frame whose hand-over phase brings the result
};

class AdLoadLatency : public AdNetworkTest, public ::testing::WithParamInterface<LatencyCase> {};

// The loop stops one frame short of the expected one, so the checks on both sides of the next
// RunFrame pin the arrival to a single frame. With zero latency the loop runs no frame at all, and
// the first checks see the load still pending straight after the call.
TEST_P(AdLoadLatency, ALoadAtFillRateOneSucceedsAfterTheLatencyInVirtualTime) {
  Start({{"ads.fill_rate", "1"}, {"ads.latency", GetParam().latency}});
  LoadResult r;
  Load(AdFormat::Interstitial, r);
  while (runtime_->clock().frame() < GetParam().frame - 1) runtime_->RunFrame();
  EXPECT_EQ(r.calls, 0);
  EXPECT_EQ(ads().State(AdFormat::Interstitial).loading, 1);
  EXPECT_FALSE(ads().IsReady(AdFormat::Interstitial));
  runtime_->RunFrame();
  EXPECT_EQ(r.calls, 1);
  ASSERT_TRUE(r.ad);
  // Recorded inside the callback, so it is the frame of the completion itself and not the frame
  // the test looked at it.
  EXPECT_EQ(r.frame, GetParam().frame);
  EXPECT_EQ(r.ad->format(), AdFormat::Interstitial);
  EXPECT_EQ(r.ad->unitId(), "unit-1");
  EXPECT_TRUE(r.ad->CanShow());
  EXPECT_TRUE(ads().IsReady(AdFormat::Interstitial));
}

// 60 frames are one second of virtual time.
INSTANTIATE_TEST_SUITE_P(Ads, AdLoadLatency,
                         ::testing::Values(LatencyCase{"0", 1}, LatencyCase{"0.5", 30}, LatencyCase{"2", 120}),
                         [](const auto& param_info) { return "Frame" + std::to_string(param_info.param.frame); });

// Writes down the order of a frame's phases. Its Frame method starts one load in frame 1; the
// completion notes its frame and thread, then hands over one more action, which shows what happens
// to work queued while a hand-over is running.
class PhaseRecorder : public Component {
 public:
  void Frame() override {
    log->push_back("Frame " + std::to_string(runtime().clock().frame()));
    // One load is enough; more would add lines to the log and jobs to the worker's count.
    if (runtime().clock().frame() != 1) return;
    AdLoadOptions options;
    options.unitId = "unit";
    runtime().services().ads().Load(options, [this](AdHandle, const std::string&) {
      log->push_back("Loaded " + std::to_string(runtime().clock().frame()));
      loadedOn = std::this_thread::get_id();
      runtime().services().ads().RunOnMainThread(
          [this] { log->push_back("Handed over " + std::to_string(runtime().clock().frame())); });
    });
  }
  // Belongs to the test and has to be set before the first frame, since Frame writes through it
  // without a check.
  std::vector<std::string>* log = nullptr;
  std::thread::id loadedOn;
};

TEST_F(AdNetworkTest, CompletionsRunOnTheMainThreadInTheHandOverPhase) {
  Start({{"ads.latency", "0"}});
  std::vector<std::string> log;
  auto* recorder = runtime_->scene().CreateObject("recorder").Attach<PhaseRecorder>();
  recorder->log = &log;
  runtime_->SetRenderHook([&] { log.push_back("Render " + std::to_string(runtime_->clock().frame())); });
  // The second frame is needed for the action that was queued during the first frame's hand-over.
  runtime_->RunFrames(2);
  // An action handed over during a hand-over waits for the next one.
  EXPECT_EQ(log, (std::vector<std::string>{"Frame 1", "Loaded 1", "Render 1", "Frame 2", "Handed over 2", "Render 2"}));
  EXPECT_EQ(recorder->loadedOn, std::this_thread::get_id());
  // The completion did pass through the worker thread on its way.
  EXPECT_EQ(services().worker().jobsRun(), 1u);
  // Rules out a worker that shares the test's thread, which would make the check of loadedOn above
  // pass without meaning anything.
  EXPECT_NE(services().worker().threadId(), std::this_thread::get_id());
}

// Callers may change their own state right after a call without their callback running in the
// middle of it. The test causes a failed load, a failed show and an initialisation, sees that none
// has answered yet, and then finds all three answered after one frame.
TEST_F(AdNetworkTest, NothingIsCalledBackInsideTheCallThatCausedIt) {
  Start({{"ads.latency", "0"}});
  AdHandle ad = LoadNow(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  int calls = 0;
  // The unit id stays empty, which is enough to make the load fail.
  AdLoadOptions noUnit;
  ads().Load(noUnit, [&](AdHandle loaded, const std::string& error) {
    ++calls;
    EXPECT_FALSE(loaded);
    EXPECT_EQ(error, "no ad unit id");
  });
  AdEvents events;
  events.failedToShow = [&](const std::string& error) {
    ++calls;
    EXPECT_EQ(error, "the ad was destroyed");
  };
  ad->SetEvents(events);
  // Destroying the ad reports nothing by itself; it is the Show after it that leads to
  // failedToShow.
  ad->Destroy();
  EXPECT_FALSE(ad->CanShow());
  ad->Show();
  bool initialized = false;
  ads().Initialize([&] { initialized = true; });
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(initialized);
  runtime_->RunFrame();
  // The failed load and the failed show; initialisation sets its own flag and is not counted.
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(initialized);
  EXPECT_TRUE(ads().initialized());
  // The first two entries come from LoadNow. After them the trace lists the calls at the moment
  // they were made, then their outcomes in the same order, written during the hand-over.
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "loaded", "load", "destroy", "show", "load_failed",
                                                   "show_failed", "initialized"}));
}

TEST_F(AdNetworkTest, OverlappingLoadsOfOneFormatEachBringAnAdOfTheirOwn) {
  // One second is 60 frames: the first load, made at frame 0, arrives at frame 60, and the second,
  // made at frame 30, arrives at frame 90.
  Start({{"ads.latency", "1"}});
  LoadResult first;
  LoadResult second;
  Load(AdFormat::Rewarded, first);
  runtime_->RunFrames(30);
  Load(AdFormat::Rewarded, second);
  EXPECT_EQ(ads().State(AdFormat::Rewarded).loading, 2);
  runtime_->RunFrames(30);
  ASSERT_TRUE(first.ad);
  // The first arrival must not answer the second request of the same format.
  EXPECT_EQ(second.calls, 0);
  runtime_->RunFrames(30);
  ASSERT_TRUE(second.ad);
  EXPECT_NE(first.ad, second.ad);
  EXPECT_EQ(ads().State(AdFormat::Rewarded).ready, 2);
  first.ad->Show();
  EXPECT_FALSE(first.ad->CanShow()) << "showing uses the ad up";
  EXPECT_TRUE(second.ad->CanShow()) << "and only that ad";
  EXPECT_EQ(ads().State(AdFormat::Rewarded).ready, 1);
}

TEST_F(AdNetworkTest, AnAdExpiresByTheDeviceClockAndThenFailsToShow) {
  Start({{"ads.latency", "0"}, {"ads.expire_after", "3600"}});
  AdHandle ad = LoadNow(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  std::string failure;
  AdEvents events;
  events.failedToShow = [&](const std::string& error) { failure = error; };
  ad->SetEvents(events);
  // The clock is moved without running a frame, so CanShow has to compare times when it is asked.
  // At 3599 s the ad is still good; one second more reaches 3600, and the limit itself already
  // counts as expired.
  services().deviceClock().Move(3599);
  EXPECT_TRUE(ad->CanShow());
  services().deviceClock().Move(1);
  EXPECT_FALSE(ad->CanShow());
  EXPECT_FALSE(ads().IsReady(AdFormat::Interstitial));
  ad->Show();
  runtime_->RunFrame();
  EXPECT_EQ(failure, "the ad has expired");
  EXPECT_FALSE(ads().Showing());
}

TEST_F(AdNetworkTest, ABannerShowsAtItsPositionAndHidesWithoutUnloading) {
  Start({{"ads.latency", "0"}});
  // Calls the helper directly because the fixture's LoadNow has no parameter for the banner's
  // position.
  AdHandle banner = test::LoadAdNow(*runtime_, AdFormat::Banner, "banner", BannerPosition::Top);
  ASSERT_TRUE(banner);
  EXPECT_FALSE(ads().BannerVisible());
  banner->Show();
  EXPECT_TRUE(ads().BannerVisible());
  EXPECT_EQ(ads().bannerPosition(), BannerPosition::Top);
  EXPECT_FALSE(ads().Showing()) << "a banner does not cover the screen";
  banner->Hide();
  EXPECT_FALSE(ads().BannerVisible());
  EXPECT_TRUE(banner->CanShow()) << "a hidden banner can be shown again";
  banner->Show();
  // Destroyed while it is on the screen, so the trace below ends with a banner_hide before the
  // destroy.
  banner->Destroy();
  EXPECT_FALSE(ads().BannerVisible()) << "destroying takes it off the screen";
  EXPECT_FALSE(banner->CanShow());
  EXPECT_EQ(AdActions(), (std::vector<std::string>{"load", "loaded", "banner_show", "banner_hide", "banner_show",
                                                   "banner_hide", "destroy"}));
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
  // Still traced although nobody listens any more: that is why the trace has three entries and the
  // listener heard two.
  ads().NotifyAppState(AppState::Background);
  runtime_->RunFrame();
  EXPECT_EQ(heard.size(), 2u);
  const auto traced = Trace("ad");
  ASSERT_EQ(traced.size(), 3u);
  EXPECT_EQ(traced[0]["action"], "app_state");
  EXPECT_EQ(traced[0]["state"], "background");
}

TEST_F(AdNetworkTest, TheServicesPassOnlyAChangeOfAppState) {
  Start();
  std::vector<AppState> heard;
  ads().AddAppStateListener([&](AppState s) { heard.push_back(s); });
  // Minimising a window also takes its focus: two events, one change.
  services().SetAppState(AppState::Foreground);
  // The repeat is dropped before it reaches the network. The Foreground call above is silent too,
  // which shows that the services start out in the foreground.
  services().SetAppState(AppState::Background);
  services().SetAppState(AppState::Background);
  runtime_->RunFrame();
  services().SetAppState(AppState::Foreground);
  services().SetAppState(AppState::Foreground);
  runtime_->RunFrame();
  EXPECT_EQ(heard, (std::vector<AppState>{AppState::Background, AppState::Foreground}));
  EXPECT_EQ(services().appState(), AppState::Foreground);
}

// A game-like loop: keep a rewarded ad loaded, show it whenever it can be shown.
std::vector<std::string> PlayAds(Runtime& runtime) {
  AdNetwork& ads = runtime.services().ads();
  AdHandle held;
  // A std::function and not auto, because the lambda has to name itself to load again after a
  // failure.
  std::function<void()> load = [&] {
    AdLoadOptions options;
    options.unitId = "unit";
    ads.Load(options, [&](AdHandle ad, const std::string&) {
      // No fill: ask again at once, so that an ad is always either held or on its way.
      if (!ad) return load();
      held = std::move(ad);
      AdEvents events;
      // Closing the ad starts the next load, which keeps the loop going.
      events.closed = load;
      held->SetEvents(events);
    });
  };
  load();
  // 1200 frames are 20 seconds of virtual time.
  for (int frame = 0; frame < 1200; ++frame) {
    if (held && held->CanShow()) held->Show();
    runtime.RunFrame();
  }
  std::vector<std::string> lines;
  // Whole lines are kept, so two runs match only if every traced field matches.
  for (const auto& line : runtime.trace().Events("ad")) lines.push_back(line.dump());
  return lines;
}

TEST_F(AdNetworkTest, ASeededRunRepeatsExactly) {
  // A fill rate of one half leaves each load to chance, which gives the seed something to decide;
  // at 0 or 1 different seeds could give the same run.
  const std::map<std::string, std::string> settings = {
      {"ads.fill_rate", "0.5"}, {"ads.latency", "0.3"}, {"ads.length", "1"}};
  const auto first = PlayAds(Start(settings, 7));
  // Start sets up a new run each time, so nothing but the settings and the seed connects this run
  // to the first.
  const auto again = PlayAds(Start(settings, 7));
  const auto other = PlayAds(Start(settings, 8));
  // Guards against a hollow match: two empty traces would be equal as well.
  EXPECT_GT(first.size(), 40u);
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST_F(AdNetworkTest, AHandleThatOutlivesItsNetworkCanNoLongerBeShown) {
  Start({{"ads.latency", "0"}});
  AdHandle ad = LoadNow(AdFormat::Rewarded);
  ASSERT_TRUE(ad);
  // Takes the network away with the runtime while the test still holds the ad. The ad object lives
  // on through its handle and has to notice that its network is gone.
  runtime_.reset();
  EXPECT_FALSE(ad->CanShow());
  // These two calls have no result to check; getting through them without touching the destroyed
  // network is the test.
  ad->Show();
  ad->Destroy();
}

}  // namespace
}  // namespace sf
