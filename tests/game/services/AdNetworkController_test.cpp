// The ad adapter over the simulated network: its start-up, requests with the keyword on the units
// the settings name, handles kept until a new ad arrives, the interstitial and app-open ads
// destroyed before their next load, the app-open ad's four hours, the foreground check, and the
// full-screen events that reach the objects set in the scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/services/AdControllerFixture.h"

namespace squadfire::test {
namespace {

// Runs the ad adapter against the simulated network and follows each ad from request to close. The
// fixture answers loads without delay, but the result reaches the adapter on the next frame, so
// the tests request, run a frame and then look at the handle. Shown ads last one second, which is
// why the tests run 1.5 seconds before they expect the closing. What the adapter did is read from
// its handles and from the trace's ad lines, whose order matters in several tests.
constexpr double kHour = 3600;

TEST_F(AdControllerTest, StartingUpStartsAnalyticsAndTheNetworkAndLoadsNothing) {
  // Created before the start-up so that messages logged during it are caught.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAds();
  EXPECT_TRUE(runtime().services().localAnalytics().initialized()) << "analytics comes first";
  EXPECT_EQ(Events("analytics").at(0)["kind"], "initialize");
  EXPECT_TRUE(network().initialized());
  EXPECT_TRUE(network().pausesGameUnderAds());
  EXPECT_EQ(log.CountExactly("Initialization complete."), 0) << "the completion is handed over to the next frame";
  runtime().RunFrame();
  EXPECT_EQ(log.CountExactly("Initialization complete."), 1);
  // Two seconds leave time for a delayed request to show up in the trace before it is searched for
  // loads.
  Run(2);
  for (const auto& line : Events("ad")) EXPECT_NE(line["action"], "load") << line.dump();
}

// Holds the request method as a member pointer, so one loop can call a different method of the
// adapter for each format.
struct UnitCase {
  sf::AdFormat format;
  void (AdNetworkController::*load)();
  const char* unit;  // the default ad unit
};

TEST_F(AdControllerTest, EveryRequestCarriesTheKeywordAndNothingElseOnItsFormatsUnit) {
  StartAds();
  const UnitCase cases[] = {
      {sf::AdFormat::Rewarded, &AdNetworkController::RequestAndLoadRewardedAd, "squadfire-rewarded"},
      {sf::AdFormat::Interstitial, &AdNetworkController::RequestAndLoadInterstitialAd, "squadfire-interstitial"},
      {sf::AdFormat::RewardedInterstitial, &AdNetworkController::RequestAndLoadRewardedInterstitialAd,
       "squadfire-test-rewarded-interstitial"},
      {sf::AdFormat::AppOpen, &AdNetworkController::RequestAndLoadAppOpenAd, "squadfire-test-app-open"},
  };
  for (const UnitCase& c : cases) {
    (adapter().*c.load)();
    // The load line is written within the call, so the newest ad line is this request; its result
    // follows on the next frame.
    const auto load = Events("ad").back();
    EXPECT_EQ(load["action"], "load");
    EXPECT_EQ(load["format"], sf::AdFormatName(c.format));
    EXPECT_EQ(load["unit"], c.unit);
    // Compares the whole array, so an extra keyword would fail as well as a lacking one.
    EXPECT_EQ(load["keywords"], nlohmann::json::array({"arcade"}));
  }
  EXPECT_EQ(adapter().CreateAdRequest().keywords, std::vector<std::string>{"arcade"});
  EXPECT_EQ(adapter().unitId(sf::AdFormat::Banner), "squadfire-test-banner");
}

TEST_F(AdControllerTest, TheUnitsAndTheKeywordAreSettingsOfTheCommandLineAndTheSettingsFile) {
  // Written before the start, because the adapter takes its settings while starting up.
  Write("../data/ads_settings.json", R"({"unit.rewarded": "from-the-file", "keyword": "puzzle"})");
  StartAds({{"ads.unit.app_open", "from-the-command-line"}, {"ads.keyword", "racing"}});
  EXPECT_EQ(adapter().unitId(sf::AdFormat::Rewarded), "from-the-file");
  EXPECT_EQ(adapter().unitId(sf::AdFormat::AppOpen), "from-the-command-line");
  // Named neither in the file nor on the command line, so the default unit applies.
  EXPECT_EQ(adapter().unitId(sf::AdFormat::Interstitial), "squadfire-interstitial");
  EXPECT_EQ(adapter().keyword(), "racing") << "the command line wins over the file";
}

TEST_F(AdControllerTest, AFailedLoadKeepsTheAdHeldAndANewAdReplacesIt) {
  StartAds();
  adapter().RequestAndLoadRewardedAd();
  runtime().RunFrame();
  // Kept for comparison: an equal handle later means the adapter still holds this very ad.
  const sf::AdHandle first = adapter().rewardedAd;
  ASSERT_TRUE(first);
  // Starts from the current settings and changes the fill rate alone, so the fixture's latency and
  // length stay in force.
  sf::AdSimulationSettings empty = network().settings();
  empty.fillRate = 0;
  network().SetSettings(empty);
  adapter().RequestAndLoadRewardedAd();
  EXPECT_EQ(adapter().rewardedAd, first) << "held while the new one loads";
  runtime().RunFrame();
  EXPECT_EQ(adapter().rewardedAd, first) << "and after the load failed";
  EXPECT_TRUE(adapter().IsRewardedReady());
  sf::AdSimulationSettings full = network().settings();
  full.fillRate = 1;
  network().SetSettings(full);
  adapter().RequestAndLoadRewardedAd();
  runtime().RunFrame();
  EXPECT_NE(adapter().rewardedAd, first);
}

TEST_F(AdControllerTest, TheInterstitialAndAppOpenAdsAreDestroyedBeforeTheirNextLoad) {
  StartAds();
  adapter().RequestAndLoadInterstitialAd();
  adapter().RequestAndLoadAppOpenAd();
  runtime().RunFrame();
  // The test keeps its own handles, so it can still ask the ads whether they can be shown after
  // the adapter has let go of them.
  const sf::AdHandle interstitial = adapter().interstitialAd;
  const sf::AdHandle appOpen = adapter().appOpenAd;
  ASSERT_TRUE(interstitial && appOpen);
  adapter().RequestAndLoadInterstitialAd();
  adapter().RequestAndLoadAppOpenAd();
  EXPECT_FALSE(adapter().interstitialAd) << "nothing is held while the next one loads";
  EXPECT_FALSE(adapter().appOpenAd);
  EXPECT_FALSE(interstitial->CanShow());
  EXPECT_FALSE(appOpen->CanShow());
  // The old ad is destroyed before the new request goes out. The list ends with a load because no
  // frame has run since to deliver its result.
  EXPECT_EQ(Actions(sf::AdFormat::Interstitial), (std::vector<std::string>{"load", "loaded", "destroy", "load"}));
  runtime().RunFrame();
  EXPECT_TRUE(adapter().IsInterstitialReady());
  adapter().DestroyInterstitialAd();
  EXPECT_FALSE(adapter().interstitialAd);
  EXPECT_FALSE(adapter().IsInterstitialReady());
}

TEST_F(AdControllerTest, AnAppOpenAdCanBeShownForFourHoursAfterItLoaded) {
  StartAds();
  EXPECT_FALSE(adapter().IsAppOpenAdAvailable());
  // The expiry time is empty until an ad has loaded.
  EXPECT_FALSE(adapter().appOpenExpireTime);
  adapter().RequestAndLoadAppOpenAd();
  runtime().RunFrame();
  ASSERT_TRUE(adapter().appOpenExpireTime);
  sf::DeviceClock& clock = runtime().services().deviceClock();
  // Four hours are 4 * 3600 * 1000 = 14,400,000 milliseconds, counted from the load on the device
  // clock.
  EXPECT_EQ(*adapter().appOpenExpireTime, clock.NowMs() + 4 * 3600 * 1000);
  EXPECT_TRUE(adapter().IsAppOpenAdAvailable());
  // Stops one second short of the limit, at 14,399 seconds. The next move reaches exactly 14,400,
  // where the ad already counts as expired.
  clock.Move(4 * kHour - 1);
  EXPECT_TRUE(adapter().IsAppOpenAdAvailable());
  clock.Move(1);
  EXPECT_FALSE(adapter().IsAppOpenAdAvailable());
  EXPECT_TRUE(adapter().appOpenAd->CanShow()) << "the network would still show it";
  adapter().ShowAppOpenAd();
  runtime().RunFrame();
  EXPECT_FALSE(network().Showing());
  // No line for a showing or a new load: showing an expired ad leaves the trace as it was.
  EXPECT_EQ(Actions(sf::AdFormat::AppOpen), (std::vector<std::string>{"load", "loaded"}));
}

TEST_F(AdControllerTest, GoingToTheBackgroundLogsTheStateAndShowsNothingComingBackShowsTheAppOpenAd) {
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  StartAds();
  adapter().RequestAndLoadAppOpenAd();
  runtime().RunFrame();
  runtime().services().SetAppState(sf::AppState::Background);
  // More frames than the showing needs after a return to the foreground, so an ad wrongly shown
  // here would be seen.
  runtime().RunFrames(3);
  EXPECT_EQ(log.CountExactly("App State is Background"), 1);
  EXPECT_FALSE(network().Showing());
  runtime().services().SetAppState(sf::AppState::Foreground);
  // The first frame delivers the news and logs it; the ad follows on the second.
  runtime().RunFrame();
  EXPECT_EQ(log.CountExactly("App State is Foreground"), 1);
  EXPECT_FALSE(network().Showing()) << "shown from the frame after the news, on the main thread";
  runtime().RunFrame();
  EXPECT_EQ(network().ShownFormat(), sf::AdFormat::AppOpen);
  EXPECT_FALSE(adapter().IsAppOpenAdAvailable()) << "a shown ad is used up";
}

// Counts the two messages the adapter sends to the objects in its lists. Describe ties the message
// names to the methods, so the names must match those the adapter sends or the counts stay at 0.
class AdListener : public sf::Component {
 public:
  void Opening() { ++opened; }
  void Closed() { ++closed; }
  static void Describe(sf::ComponentType& t) {
    t.Message("AdOpening", &AdListener::Opening);
    t.Message("AdClosed", &AdListener::Closed);
  }
  int opened = 0;
  int closed = 0;
};

TEST_F(AdControllerTest, EveryFullScreenAdOpeningAndClosingReachesTheObjectsSetInTheScene) {
  StartAds();
  auto* listener = scene().CreateObject("Music").Attach<AdListener>();
  // The lists take scene objects and not components; the message finds its way to the listener
  // attached to the object.
  adapter().OnAdOpeningEvent.push_back(&listener->object());
  adapter().OnAdClosedEvent.push_back(&listener->object());
  adapter().RequestAndLoadInterstitialAd();
  adapter().RequestAndLoadRewardedInterstitialAd();
  runtime().RunFrame();
  adapter().ShowInterstitialAd();
  // Longer than the one-second ad, so both opening and closing have happened by now.
  Run(1.5);
  EXPECT_EQ(listener->opened, 1);
  EXPECT_EQ(listener->closed, 1);
  adapter().ShowRewardedInterstitialAd();
  Run(1.5);
  EXPECT_EQ(listener->opened, 2);
  EXPECT_EQ(listener->closed, 2);
  EXPECT_EQ(Actions(sf::AdFormat::RewardedInterstitial).back(), "closed");
}

// The viewer setting decides whether the simulated user watches to the end or leaves early;
// leaving early must not call the success function.
TEST_F(AdControllerTest, TheRewardedAdsSuccessRunsOnlyForAViewerWhoEarnedTheReward) {
  const struct {
    const char* viewer;
    int successes;
  } cases[] = {{"watch", 1}, {"close_early", 0}};
  for (const auto& c : cases) {
    StartAds({{"ads.viewer", c.viewer}});
    adapter().RequestAndLoadRewardedAd();
    runtime().RunFrame();
    // Captured by reference below, so the ad has to finish within this round, which the run of 1.5
    // seconds ensures.
    int successes = 0;
    adapter().ShowRewardedAd([&] { ++successes; });
    EXPECT_EQ(successes, 0) << "never inside the call";
    Run(1.5);
    EXPECT_EQ(successes, c.successes) << c.viewer;
    EXPECT_FALSE(adapter().IsRewardedReady()) << "nothing reloads it by itself";
    const std::vector<std::string> actions = Actions(sf::AdFormat::Rewarded);
    // One load per round, in the second round too, because each start begins with a trace of its
    // own.
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "load"), 1);
  }
}

TEST_F(AdControllerTest, TheBannerIsNeverRequested) {
  StartAds();
  // Banners have a unit name in the settings, yet asking for one creates no view and writes no ad
  // line.
  adapter().RequestBannerAd();
  adapter().DestroyBannerAd();
  Run(1);
  EXPECT_FALSE(adapter().bannerView);
  EXPECT_TRUE(Actions(sf::AdFormat::Banner).empty());
}

}  // namespace
}  // namespace squadfire::test
