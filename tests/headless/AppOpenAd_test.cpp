// The app-open ad on the real game, through the scenario steps a tester uses: once one has been
// loaded, going to the background and back within four hours shows it once; after four hours, or
// once it has been shown, coming back shows nothing. Nothing in play loads one.
#include "game/core/Vesk.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

struct AppOpenAd : ::testing::Test {
  const test::TempFolder data{"app-open"};
  HeadlessGame game{data.path()};

  void SetUp() override { ASSERT_TRUE(game.Play(test::kToMenu)); }
  /// The trace's ad lines of the app-open format and app-state changes, as "action" or
  /// "app_state state".
  std::vector<std::string> Steps() {
    std::vector<std::string> out;
    for (const auto& line : game.trace().Events("ad")) {
      if (line["action"] == "app_state") out.push_back("app_state " + line["state"].get<std::string>());
      if (line.value("format", "") == "app_open") out.push_back(line["action"].get<std::string>());
    }
    return out;
  }
};

TEST_F(AppOpenAd, NothingInPlayLoadsOneSoComingBackShowsNothing) {
  ASSERT_TRUE(game.Play("background\nforeground\nwait-real 1\nexpect-count ad 0 format=app_open\n"));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"app_state background", "app_state foreground"}));
}

TEST_F(AppOpenAd, ComingBackWithinFourHoursShowsItOnceAndAfterFourHoursNotAtAll) {
  ASSERT_TRUE(
      game.Play("send AdNetworkController RequestAndLoadAppOpenAd\n"
                "wait-real 1\n"
                "expect-count ad 1 format=app_open action=loaded\n"
                "background\n"
                "clock +239m\n"
                "foreground\n"
                "frames 2\n"
                "expect-event ad format=app_open action=opened\n"
                "wait-real 4\n"
                "expect-count ad 1 format=app_open action=closed watched=true\n"
                // Used up: the next return shows nothing.
                "background\n"
                "foreground\n"
                "wait-real 1\n"
                "expect-count ad 1 format=app_open action=show\n"
                // A new one, kept in the background for four hours, has expired by the return.
                "send AdNetworkController RequestAndLoadAppOpenAd\n"
                "wait-real 1\n"
                "background\n"
                "clock +4h\n"
                "foreground\n"
                "wait-real 4\n"
                "expect-count ad 1 format=app_open action=show\n"));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"load", "loaded", "app_state background", "app_state foreground", "show",
                                               "opened", "impression", "paid", "closed", "app_state background",
                                               "app_state foreground", "destroy", "load", "loaded",
                                               "app_state background", "app_state foreground"}));
}

TEST_F(AppOpenAd, GoingToTheBackgroundLogsTheStateNameAndShowsNothing) {
  Vesk::isDebugBuild = true;
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  const bool played = game.Play(
      "send AdNetworkController RequestAndLoadAppOpenAd\nwait-real 1\nbackground\nwait-real 2\n"
      "expect-count ad 0 format=app_open action=show\nforeground\nframes 2\n");
  Vesk::isDebugBuild = false;
  ASSERT_TRUE(played);
  EXPECT_EQ(log.CountExactly("App State is Background"), 1);
  EXPECT_EQ(log.CountExactly("App State is Foreground"), 1);
  EXPECT_LT(log.IndexOf("App State is Background"), log.IndexOf("App State is Foreground"));
}

}  // namespace
}  // namespace squadfire
