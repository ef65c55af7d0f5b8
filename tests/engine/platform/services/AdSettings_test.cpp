// The simulated ad network's settings: from the runtime's settings and the data folder's
// settings file, with warnings and defaults for malformed values.
#include <gtest/gtest.h>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Checks how the ad settings come together from three layers: built-in defaults, the data folder's
// ads_settings.json and the runtime settings handed to Start, the last of these winning. A test
// writes the file if it needs one, calls Start, then compares the fields it gets through Read.
// Keys in the file are written without the "ads." prefix that the runtime settings carry. Tests
// about bad input also hold a LogRecorder, made before Start, and expect a warning beside the
// default value.
class AdSettingsTest : public test::ServicesTest {
 protected:
  // The settings belong to the running services, so Start has to come first.
  const AdSimulationSettings& Read() { return services().simulatedAds().settings(); }
};

TEST_F(AdSettingsTest, DefaultsWithoutSettings) {
  Start();
  const AdSimulationSettings& s = Read();
  EXPECT_EQ(s.fillRate, 1);
  EXPECT_EQ(s.latency, 0.5);
  EXPECT_EQ(s.LengthOf(AdFormat::Rewarded), 5);
  EXPECT_EQ(s.LengthOf(AdFormat::Interstitial), 3);
  EXPECT_EQ(s.viewer, AdViewer::Watch);
  // With no close time set, the early close falls at half the ad's length: 5 / 2 = 2.5 s.
  EXPECT_EQ(s.CloseEarlyAt(AdFormat::Rewarded), 2.5);
  EXPECT_LT(s.expireAfter, 0) << "ads do not expire";
  EXPECT_FALSE(s.viewerClicks);
  EXPECT_EQ(s.paidMicros, 2500);
  EXPECT_EQ(s.paidCurrency, "USD");
}

TEST_F(AdSettingsTest, TheFileIsReadAndTheRuntimeSettingsWinOverIt) {
  WriteData("ads_settings.json",
            R"({"fill_rate": 0.25, "latency": 2, "length": 4, "length.interstitial": "1.5", "viewer": "never"})");
  // Latency and viewer are given in both places, so 0.1 must beat 2 and close_early must beat
  // never. The close time of 1 s replaces the half-length default, which would be 4 / 2 = 2.
  Start({{"ads.latency", "0.1"}, {"ads.viewer", "close_early"}, {"ads.close_after", "1"}});
  const AdSimulationSettings& s = Read();
  EXPECT_EQ(s.fillRate, 0.25);
  EXPECT_EQ(s.latency, 0.1);
  // The plain length of 4 serves formats without an entry of their own. The interstitial has one,
  // and its 1.5 is read although the file gives it as a string.
  EXPECT_EQ(s.LengthOf(AdFormat::Rewarded), 4);
  EXPECT_EQ(s.LengthOf(AdFormat::AppOpen), 4);
  EXPECT_EQ(s.LengthOf(AdFormat::Interstitial), 1.5);
  EXPECT_EQ(s.viewer, AdViewer::CloseEarly);
  EXPECT_EQ(s.CloseEarlyAt(AdFormat::Rewarded), 1);
}

// The name becomes the test's suffix, so it must be unique and free of spaces or dashes; the key
// is also the text looked for in the warning.
struct BadSetting {
  const char* name;
  const char* key;
  const char* value;
};

class MalformedAdSetting : public AdSettingsTest, public ::testing::WithParamInterface<BadSetting> {};

TEST_P(MalformedAdSetting, IsAWarningAndTheDefault) {
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  Start({{GetParam().key, GetParam().value}});
  const AdSimulationSettings defaults;
  const AdSimulationSettings& s = Read();
  // The fields are compared with a default-constructed object, so a refused value must not disturb
  // its neighbours either.
  EXPECT_EQ(s.fillRate, defaults.fillRate);
  EXPECT_EQ(s.latency, defaults.latency);
  EXPECT_EQ(s.length, defaults.length);
  EXPECT_EQ(s.viewer, defaults.viewer);
  EXPECT_EQ(s.viewerClicks, defaults.viewerClicks);
  EXPECT_EQ(s.expireAfter, defaults.expireAfter);
  EXPECT_EQ(s.paidMicros, defaults.paidMicros);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().key));
}

// "0.5s" begins with a valid number, so the text has to be read to its end. "nan" and "inf" are
// accepted by common number parsers, and NaN passes a plain "less than zero" test.
INSTANTIATE_TEST_SUITE_P(Ads, MalformedAdSetting,
                         ::testing::Values(BadSetting{"FillRateAboveOne", "ads.fill_rate", "1.5"},
                                           BadSetting{"NegativeFillRate", "ads.fill_rate", "-0.1"},
                                           BadSetting{"WordFillRate", "ads.fill_rate", "most"},
                                           BadSetting{"EmptyFillRate", "ads.fill_rate", ""},
                                           BadSetting{"NegativeLatency", "ads.latency", "-1"},
                                           BadSetting{"LatencyWithUnit", "ads.latency", "0.5s"},
                                           BadSetting{"NanLatency", "ads.latency", "nan"},
                                           BadSetting{"InfiniteLength", "ads.length", "inf"},
                                           BadSetting{"UnknownViewer", "ads.viewer", "sometimes"},
                                           BadSetting{"ClicksNeitherYesNorNo", "ads.viewer_clicks", "often"},
                                           BadSetting{"NegativeExpiry", "ads.expire_after", "-5"},
                                           BadSetting{"WordPaid", "ads.paid_micros", "lots"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(AdSettingsTest, AMalformedFileIsAWarningAndIgnored) {
  WriteData("ads_settings.json", R"({"fill_rate": 0.)");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  Start();
  EXPECT_EQ(Read().fillRate, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "ads_settings.json"));
}

TEST_F(AdSettingsTest, AValueOfTheWrongTypeInTheFileIsAWarningAndTheDefault) {
  WriteData("ads_settings.json", R"({"fill_rate": [1], "viewer": 3, "latency": 0.2})");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  Start();
  EXPECT_EQ(Read().fillRate, 1);
  EXPECT_EQ(Read().viewer, AdViewer::Watch);
  EXPECT_EQ(Read().latency, 0.2);
  // One warning for the list and one for the numeric viewer; the good latency beside them is kept
  // without one.
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
}  // namespace sf
