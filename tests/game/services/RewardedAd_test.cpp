// The ads manager's rewarded ad as the reward screens use it, over the simulated network: the
// success action once the viewer earned the reward, the failure action at once with no ad ready,
// neither for an ad closed early, and the next ad asked for once the shown one has gone.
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

TEST_P(RewardedAd, PaysOnlyAViewerWhoWatchedToTheEndAndLoadsTheNextAd) {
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
  EXPECT_TRUE(manager.IsRewardedVideoReady()) << "a new ad waits for the next reward screen";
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
