// The ads manager's rewarded ad as the reward screens use it, over the simulated network: the
// success action once the viewer earned the reward, the failure action at once with no ad ready,
// neither for an ad closed early, and no new ad until the next menu asks for one.
#include <gtest/gtest.h>

#include "game/services/AdsManager.h"
#include "tests/game/screens/ResultsGame.h"

namespace squadfire::test {
namespace {

struct ViewerCase {
  const char* name;
  sf::AdViewer viewer;
  int successes;
};

class RewardedAd : public ResultsGame, public ::testing::WithParamInterface<ViewerCase> {};

TEST_P(RewardedAd, PaysOnlyAViewerWhoWatchedToTheEndAndWaitsForTheMenuToLoadTheNextAd) {
  const ViewerCase c = GetParam();
  SetAds(c.viewer);
  AdsManager& manager = *AdsManager::Instance();
  ASSERT_TRUE(manager.IsRewardedVideoReady());
  int successes = 0, failures = 0;
  manager.ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(successes, 0) << "never inside the call";
  EXPECT_FALSE(manager.IsRewardedVideoReady()) << "the shown ad is used up";
  ASSERT_TRUE(Play("wait-real 7\n"));
  EXPECT_EQ(successes, c.successes);
  EXPECT_EQ(failures, 0);
  EXPECT_FALSE(manager.IsRewardedVideoReady()) << "nothing reloads a shown ad by itself";
  EXPECT_EQ(ads().State(sf::AdFormat::Rewarded).loading, 0);
  // The next entry to the menu asks for one, and it arrives after the network's latency.
  manager.LoadRewardedVideo();
  ASSERT_TRUE(Play("wait-real 1\n"));
  EXPECT_TRUE(manager.IsRewardedVideoReady());
  // Asked again while one is ready, it loads nothing.
  const std::size_t loads = Count("ad");
  manager.LoadRewardedVideo();
  EXPECT_EQ(Count("ad"), loads);
}

INSTANTIATE_TEST_SUITE_P(Viewers, RewardedAd,
                         ::testing::Values(ViewerCase{"watch", sf::AdViewer::Watch, 1},
                                           ViewerCase{"close_early", sf::AdViewer::CloseEarly, 0}),
                         [](const ::testing::TestParamInfo<ViewerCase>& p) { return std::string(p.param.name); });

TEST_F(ResultsGame, WithNoRewardedAdReadyTheFailureRunsAtOnceAndNothingIsShown) {
  AdsManager& manager = *AdsManager::Instance();
  SetAds(sf::AdViewer::Watch, 0);
  manager.ShowRewardedVideo({}, {});  // uses up the ad loaded at boot; empty actions are fine
  ASSERT_TRUE(Play("wait-real 7\n"));
  ASSERT_FALSE(manager.IsRewardedVideoReady()) << "nothing fills any more";
  int successes = 0, failures = 0;
  manager.ShowRewardedVideo([&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(failures, 1) << "at once, inside the call";
  EXPECT_FALSE(ads().Showing());
  ASSERT_TRUE(Play("wait-real 7\n"));
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(failures, 1);
}

}  // namespace
}  // namespace squadfire::test
