// The facade's interstitial pacing over the adapter, played as the screen manager drives it: a
// load on entering each level, an occasion at each finish; an interstitial every playCount-th
// occasion, and an occasion without one ready moves it to the next.
#include <gtest/gtest.h>

#include "tests/game/services/AdControllerFixture.h"

namespace squadfire::test {
namespace {

struct PacingCase {
  const char* name;
  int playCount;
  std::vector<bool> fills;   // per level, whether the level's interstitial load is filled
  std::vector<int> shownAt;  // the finished levels (from 1) that showed an interstitial
};

class InterstitialPacing : public AdControllerTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacing, ShowsAtTheOccasionsThePacingAllows) {
  const PacingCase& c = GetParam();
  StartAds();
  AdsManager& ads = *AdsManager::Instance();
  ads.playCount = c.playCount;
  std::vector<int> shownAt;
  for (std::size_t level = 0; level < c.fills.size(); ++level) {
    sf::AdSimulationSettings s = network().settings();
    s.fillRate = c.fills[level] ? 1 : 0;
    network().SetSettings(s);
    ads.LoadInterstitial();  // entering the level
    Run(0.5);
    const std::size_t shows = Actions(sf::AdFormat::Interstitial).size();
    ads.ShowInterstitial();  // its finish
    const std::vector<std::string> after = Actions(sf::AdFormat::Interstitial);
    if (after.size() > shows && after.back() == "show") shownAt.push_back(static_cast<int>(level) + 1);
    Run(1.5);  // the interstitial, if shown, has closed
  }
  EXPECT_EQ(shownAt, c.shownAt);
}

INSTANTIATE_TEST_SUITE_P(
    Ads, InterstitialPacing,
    ::testing::Values(
        PacingCase{"EveryThirdWhenAlwaysLoaded", 3, std::vector<bool>(7, true), {3, 6}},
        PacingCase{"NoneReadyAtTheThirdMovesItToTheFourth", 3, {false, false, false, true, true, true, true}, {4, 7}},
        PacingCase{"EveryFifthFromTheRemoteConfiguration", 5, std::vector<bool>(10, true), {5, 10}},
        PacingCase{"OneShowsAtEveryFinish", 1, std::vector<bool>(3, true), {1, 2, 3}},
        PacingCase{"ZeroShowsAtEveryFinishToo", 0, std::vector<bool>(3, true), {1, 2, 3}}),
    [](const ::testing::TestParamInfo<PacingCase>& p) { return std::string(p.param.name); });

TEST_F(AdControllerTest, ARewardedAdIsAskedForOnlyWhenNoneThatCanBeShownIsHeld) {
  StartAds();
  AdsManager& ads = *AdsManager::Instance();
  ads.LoadRewardedVideo();
  ads.LoadRewardedVideo();  // the first has not arrived yet: asked again, as the menu would
  runtime().RunFrame();
  EXPECT_EQ(Actions(sf::AdFormat::Rewarded), (std::vector<std::string>{"load", "load", "loaded", "loaded"}));
  ads.LoadRewardedVideo();
  EXPECT_EQ(Actions(sf::AdFormat::Rewarded).size(), 4u) << "one that can be shown is held";
  int failures = 0;
  ads.ShowRewardedVideo({}, [&] { ++failures; });
  Run(1.5);
  EXPECT_FALSE(ads.IsRewardedVideoReady()) << "the shown ad is held but used up";
  ads.ShowRewardedVideo({}, [&] { ++failures; });
  EXPECT_EQ(failures, 1);
  ads.LoadRewardedVideo();
  runtime().RunFrame();
  EXPECT_TRUE(ads.IsRewardedVideoReady());
}

}  // namespace
}  // namespace squadfire::test
