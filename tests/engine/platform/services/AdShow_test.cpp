// Full-screen ads once shown: they cover the screen for their length, pay a reward only when
// watched to the end, and close as the viewer or the close button decides.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/AdNetworkFixture.h"

namespace sf {
namespace {

using test::AdNetworkTest;

struct ShowRecord {
  std::vector<std::string> calls;  // in order, with the frame
  int rewardAmount = 0;
  std::string rewardType;
};

AdShowCallbacks Recording(ShowRecord& record, Runtime& runtime) {
  auto frame = [&runtime] { return " " + std::to_string(runtime.clock().frame()); };
  AdShowCallbacks c;
  c.opened = [&record, frame] { record.calls.push_back("opened" + frame()); };
  c.closed = [&record, frame] { record.calls.push_back("closed" + frame()); };
  c.rewarded = [&record, frame](int amount, const std::string& type) {
    record.calls.push_back("rewarded" + frame());
    record.rewardAmount = amount;
    record.rewardType = type;
  };
  c.failed = [&record](const std::string& error) { record.calls.push_back("failed " + error); };
  return c;
}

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
  LoadNow(AdFormat::Rewarded);  // ready in frame 1
  ShowRecord record;
  ads().Show(AdFormat::Rewarded, Recording(record, *runtime_));
  EXPECT_TRUE(ads().Showing());
  EXPECT_FALSE(ads().IsReady(AdFormat::Rewarded)) << "showing uses the ad up";
  runtime_->RunFrames(120);
  EXPECT_EQ(record.calls, GetParam().calls);
  if (record.rewardAmount != 0) {
    EXPECT_EQ(record.rewardAmount, 3);
    EXPECT_EQ(record.rewardType, "coins");
  }
}

// The ad is shown after frame 1 (real time 1/60 s) and lasts 60 frames.
INSTANTIATE_TEST_SUITE_P(Ads, AdViewerBehaviour,
                         ::testing::Values(ViewerCase{"watch", {"opened 2", "rewarded 61", "closed 61"}},
                                           ViewerCase{"close_early", {"opened 2", "closed 31"}},
                                           ViewerCase{"never", {"opened 2", "rewarded 61"}}),
                         [](const auto& param_info) { return std::string(param_info.param.viewer); });

TEST_F(AdNetworkTest, ACoveringAdCountsDownAndClosesWithItsButton) {
  Start({{"ads.latency", "0"}, {"ads.length.rewarded", "2"}, {"ads.viewer", "never"}});
  LoadNow(AdFormat::Rewarded);
  ShowRecord record;
  ads().Show(AdFormat::Rewarded, Recording(record, *runtime_));
  EXPECT_EQ(ads().ShownFormat(), AdFormat::Rewarded);
  EXPECT_NEAR(ads().RemainingSeconds(), 2.0, 1e-9);
  runtime_->RunFrames(60);
  EXPECT_NEAR(ads().RemainingSeconds(), 1.0, 1e-6);
  runtime_->RunFrames(600);
  EXPECT_TRUE(ads().Showing()) << "this viewer never closes it";
  EXPECT_EQ(ads().RemainingSeconds(), 0.0);
  EXPECT_TRUE(ads().CloseShownAd());
  EXPECT_FALSE(ads().Showing());
  EXPECT_FALSE(ads().CloseShownAd());
  runtime_->RunFrame();
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "rewarded 121", "closed 662"}));
  EXPECT_EQ(Trace("ad").back()["watched"], true);
}

TEST_F(AdNetworkTest, ClosingBeforeTheEndPaysNothing) {
  Start({{"ads.latency", "0"}, {"ads.length", "5"}, {"ads.viewer", "never"}});
  LoadNow(AdFormat::RewardedInterstitial);
  ShowRecord record;
  ads().Show(AdFormat::RewardedInterstitial, Recording(record, *runtime_));
  runtime_->RunFrames(100);
  ads().CloseShownAd();
  runtime_->RunFrames(400);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "closed 102"}));
  EXPECT_EQ(Trace("ad").back()["watched"], false);
}

TEST_F(AdNetworkTest, AnInterstitialWatchedToTheEndPaysNoReward) {
  Start({{"ads.latency", "0"}, {"ads.length", "1"}});
  LoadNow(AdFormat::Interstitial);
  ShowRecord record;
  ads().Show(AdFormat::Interstitial, Recording(record, *runtime_));
  runtime_->RunFrames(120);
  EXPECT_EQ(record.calls, (std::vector<std::string>{"opened 2", "closed 61"}));
}

TEST_F(AdNetworkTest, ASecondShowWhileAnAdCoversTheScreenFails) {
  Start({{"ads.latency", "0"}});
  LoadNow(AdFormat::Rewarded);
  LoadNow(AdFormat::Interstitial);
  ShowRecord first;
  ShowRecord second;
  ads().Show(AdFormat::Rewarded, Recording(first, *runtime_));
  ads().Show(AdFormat::Interstitial, Recording(second, *runtime_));
  runtime_->RunFrame();
  EXPECT_EQ(second.calls, (std::vector<std::string>{"failed another ad is on screen"}));
  EXPECT_TRUE(ads().IsReady(AdFormat::Interstitial)) << "a refused show does not use the ad up";
}

}  // namespace
}  // namespace sf
