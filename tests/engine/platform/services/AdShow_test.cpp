// Full-screen ads once shown: they cover the screen for their length, tell their events (opened,
// impression, paid, clicked, closed), pay a reward only when watched to the end, and close as the
// viewer or the close button decides.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/AdNetworkFixture.h"

namespace sf {
namespace {

using test::AdNetworkTest;

// Follows full-screen ads from showing to closing on a simulated clock of 60 frames a second. A
// test starts the runtime with zero latency, gets a ready ad from LoadNow, shows it with the
// callbacks from Recording, runs frames and compares the recorded calls. Most entries carry their
// frame number, so the lists pin timing as well as order. Callbacks are told in a frame after the
// action, which is why a frame is run before the record is read. The record is captured by
// reference and must outlive the callbacks.
struct ShowRecord {
  std::vector<std::string> calls;  // in order, with the frame
  AdReward reward;
  AdValue paid;
};

// Sets events on `ad` that record into `record`; returns the reward callback to show it with.
std::function<void(const AdReward&)> Recording(const AdHandle& ad, ShowRecord& record, Runtime& runtime) {
  auto frame = [&runtime] { return " " + std::to_string(runtime.clock().frame()); };
  AdEvents e;
  e.opened = [&record, frame] { record.calls.push_back("opened" + frame()); };
  e.closed = [&record, frame] { record.calls.push_back("closed" + frame()); };
  e.failedToShow = [&record](const std::string& error) { record.calls.push_back("failed " + error); };
  e.clicked = [&record, frame] { record.calls.push_back("clicked" + frame()); };
  // The payment goes into its own field and not into the calls, so the expected lists below do not
  // mention it.
  e.paid = [&record](const AdValue& value) { record.paid = value; };
  ad->SetEvents(std::move(e));
  // The reward callback is separate from the ad's events and is handed to Show. As it is an
  // argument of that call, the events are already set when Show begins.
  return [&record, frame](const AdReward& reward) {
    record.calls.push_back("rewarded" + frame());
    record.reward = reward;
  };
}

// The viewer string is both the setting's value and the test's suffix, so it may hold only
// letters, digits and underscores.
struct ViewerCase {
  const char* viewer;
  std::vector<std::string> calls;  // shown at frame 1 (after the load), an ad of 1 s
};

class AdViewerBehaviour : public AdNetworkTest, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(AdViewerBehaviour, TheRewardIsPaidOnlyWhenTheAdIsWatchedToTheEnd) {
  Start({{"ads.latency", "0"},
         {"ads.length", "1"},
         {"ads.viewer", GetParam().viewer},
         {"ads.reward_amount", "3"},
         {"ads.reward_type", "coins"}});
  AdHandle ad = LoadNow(AdFormat::Rewarded);  // ready in frame 1
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  EXPECT_TRUE(ads().Showing());
  EXPECT_FALSE(ad->CanShow()) << "showing uses the ad up";
  EXPECT_TRUE(ads().State(AdFormat::Rewarded).shown);
  runtime_->RunFrames(120);
  // Shown in frame 1, the ad tells opened in frame 2 and ends at 1 + 60 = 61. Closing early
  // happens at half of 1 s, so at 1 + 30 = 31. The viewer "never" earns the reward at 61 but gets
  // no closed, even after 120 frames.
  EXPECT_EQ(record.calls, GetParam().calls);
  // Skipped for the early close, where no reward was recorded; the list above already settles
  // whether one came.
  if (record.reward.amount != 0) {
    EXPECT_EQ(record.reward.amount, 3);
    EXPECT_EQ(record.reward.type, "coins");
  }
}

// The ad is shown after frame 1 (real time 1/60 s) and lasts 60 frames.
INSTANTIATE_TEST_SUITE_P(Ads, AdViewerBehaviour,
                         ::testing::Values(ViewerCase{"watch", {"opened 2", "rewarded 61", "closed 61"}},
                                           ViewerCase{"close_early", {"opened 2", "closed 31"}},
                                           ViewerCase{"never", {"opened 2", "rewarded 61"}}),
                         [](const auto& param_info) { return std::string(param_info.param.viewer); });

TEST_F(AdNetworkTest, AnOpenedAdRecordsItsImpressionAndWhatItPaid) {
  Start({{"ads.latency", "0"},
         {"ads.length", "1"},
         {"ads.viewer_clicks", "true"},
         {"ads.paid_micros", "1200"},
         {"ads.paid_currency", "EUR"}});
  AdHandle ad = LoadNow(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  runtime_->RunFrames(120);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "clicked 2", "closed 61"}));
  EXPECT_EQ(record.paid.micros, 1200);
  EXPECT_EQ(record.paid.currency, "EUR");
  // The trace also shows the impression and the payment, which the recorded calls leave out, and
  // fixes their place between opened and clicked.
  EXPECT_EQ(AdActions(),
            (std::vector<std::string>{"load", "loaded", "show", "opened", "impression", "paid", "clicked", "closed"}));
  for (const auto& line : Trace("ad")) {
    // The load line is left out of the check; the lines after it must name ad 1.
    if (line["action"] != "load") {
      EXPECT_EQ(line["ad"], 1) << line.dump();
    }
  }
}

TEST_F(AdNetworkTest, ACoveringAdCountsDownAndClosesWithItsButton) {
  Start({{"ads.latency", "0"}, {"ads.length.rewarded", "2"}, {"ads.viewer", "never"}});
  AdHandle ad = LoadNow(AdFormat::Rewarded);
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  EXPECT_EQ(ads().ShownFormat(), AdFormat::Rewarded);
  EXPECT_NEAR(ads().RemainingSeconds(), 2.0, 1e-9);
  runtime_->RunFrames(60);
  // A looser tolerance than before the first frame, as the time is now reached through 60 steps of
  // 1/60 s.
  EXPECT_NEAR(ads().RemainingSeconds(), 1.0, 1e-6);
  runtime_->RunFrames(600);
  EXPECT_TRUE(ads().Showing()) << "this viewer never closes it";
  // Ten more seconds have gone by, yet the countdown stops at zero and does not turn negative.
  EXPECT_EQ(ads().RemainingSeconds(), 0.0);
  EXPECT_TRUE(ads().CloseShownAd());
  EXPECT_FALSE(ads().Showing());
  EXPECT_FALSE(ads().CloseShownAd());
  // CloseShownAd frees the screen at once, but the closed event is told only in the next frame.
  runtime_->RunFrame();
  // The reward comes at 1 + 120 = 121. The button is pressed after frame 1 + 60 + 600 = 661, so
  // closed is told in 662.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "rewarded 121", "closed 662"}));
  EXPECT_EQ(Trace("ad").back()["watched"], true);
}

TEST_F(AdNetworkTest, ClosingBeforeTheEndPaysNothing) {
  Start({{"ads.latency", "0"}, {"ads.length", "5"}, {"ads.viewer", "never"}});
  AdHandle ad = LoadNow(AdFormat::RewardedInterstitial);
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  runtime_->RunFrames(100);
  ads().CloseShownAd();
  // The 5 s ad would have ended at frame 301; running to about 500 shows that no reward turns up
  // late.
  runtime_->RunFrames(400);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "closed 102"}));
  EXPECT_EQ(Trace("ad").back()["watched"], false);
}

TEST_F(AdNetworkTest, AnInterstitialWatchedToTheEndPaysNoReward) {
  Start({{"ads.latency", "0"}, {"ads.length", "1"}});
  AdHandle ad = LoadNow(AdFormat::Interstitial);
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  runtime_->RunFrames(120);
  // The default viewer watches to the end and a reward callback was given, but this format does
  // not call it.
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "closed 61"}));
}

TEST_F(AdNetworkTest, ASecondShowWhileAnAdCoversTheScreenFailsAndLeavesThatAdUnused) {
  Start({{"ads.latency", "0"}});
  AdHandle rewarded = LoadNow(AdFormat::Rewarded);
  AdHandle interstitial = LoadNow(AdFormat::Interstitial);
  ASSERT_TRUE(rewarded && interstitial);
  ShowRecord first;
  ShowRecord second;
  rewarded->Show(Recording(rewarded, first, *runtime_));
  interstitial->Show(Recording(interstitial, second, *runtime_));
  runtime_->RunFrame();
  // The first ad has the default length of 5 s, so it still covers the screen. The refusal arrives
  // through the second ad's failedToShow.
  EXPECT_EQ(second.calls, (std::vector<std::string>{"failed another ad is on screen"}));
  EXPECT_TRUE(interstitial->CanShow()) << "a refused show does not use the ad up";
}

TEST_F(AdNetworkTest, AnAdShownTwiceFailsTheSecondTime) {
  Start({{"ads.latency", "0"}, {"ads.length", "1"}});
  AdHandle ad = LoadNow(AdFormat::AppOpen);
  ASSERT_TRUE(ad);
  ShowRecord record;
  ad->Show(Recording(ad, record, *runtime_));
  // Runs past the close at 61, so the screen is free and the second failure can only come from the
  // ad being used up.
  runtime_->RunFrames(90);
  ad->Show();
  runtime_->RunFrame();
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "closed 61", "failed the ad was shown already"}));
}

}  // namespace
}  // namespace sf
