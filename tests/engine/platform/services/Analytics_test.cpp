// Analytics: progression events appended to a JSON-lines file; remote configuration that becomes
// ready only through a fetch, with defaults for whatever the file does not give properly.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>

#include "tests/engine/platform/services/ServicesFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

// Covers the two halves of the analytics service. Progression events are written to the events
// file during the call and also appear in the run's trace. Remote values take a longer path:
// FetchAsync returns at once, the next frame loads the file, marks the service ready and runs the
// callback, and until then GetString gives the caller's fallback or the values of an earlier
// fetch. Tests therefore write the file, call Start, fetch, run a frame and only then read. The
// localAnalytics accessor is used for what the shared interface does not offer, such as the file's
// path.
class AnalyticsTest : public test::ServicesTest {
 protected:
  Analytics& analytics() { return services().analytics(); }
};

TEST_F(AnalyticsTest, ProgressionEventsAreAppendedAcrossRuns) {
  Start();
  analytics().ProgressionEvent(ProgressionStatus::Start, "Level3");
  runtime_->RunFrames(60);
  analytics().ProgressionEvent(ProgressionStatus::Fail, "Level3");
  // A second run on the same folder: the events file must grow, not start again.
  Start();
  analytics().ProgressionEvent(ProgressionStatus::Complete, "Level3");

  const auto lines = ReadLines(services().localAnalytics().eventsFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], R"({"kind":"start","name":"Level3","frame":0,"real":0.0})");
  // The line is compared as text, which also fixes the order of its keys; 60 frames make 1.0 s of
  // real time.
  EXPECT_EQ(lines[1], R"({"kind":"fail","name":"Level3","frame":60,"real":1.0})");
  EXPECT_EQ(nlohmann::json::parse(lines[2])["kind"], "complete");
  const auto traced = Trace("analytics");
  // Unlike the events file, the trace holds only the current run, so the two earlier events are
  // not in it.
  ASSERT_EQ(traced.size(), 1u);
  EXPECT_EQ(traced[0]["kind"], "complete");
  EXPECT_EQ(traced[0]["name"], "Level3");
}

TEST_F(AnalyticsTest, ALineCutShortByAKillIsCutBackBeforeTheNextEvent) {
  Start();
  analytics().ProgressionEvent(ProgressionStatus::Start, "Level1");
  const auto file = services().localAnalytics().eventsFile();
  {
    // The fragment has no line end, as if writing stopped midway. The block closes the stream, so
    // the text is on disk before the next event.
    std::ofstream torn(file, std::ios::app | std::ios::binary);
    torn << R"({"kind":"complete","na)";
  }
  analytics().ProgressionEvent(ProgressionStatus::Start, "Level2");
  const auto lines = ReadLines(file);
  // The fragment is removed, not completed: if Level2 were simply appended, it would join the torn
  // text into one unreadable line. The repair happens within the same run, without a restart.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["name"], "Level1");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Level2");
}

TEST_F(AnalyticsTest, AnEventWithoutANameIsIgnoredWithAWarning) {
  Start();
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  analytics().ProgressionEvent(ProgressionStatus::Start, "");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "name"));
  // Start alone does not create the file, and a refused event does not either.
  EXPECT_FALSE(std::filesystem::exists(services().localAnalytics().eventsFile()));
}

TEST_F(AnalyticsTest, RemoteValuesAreReadyOnlyAfterAFetch) {
  WriteData("remote_config.json", R"({"inter_playCount": "3", "banner_on": "1"})");
  Start();
  runtime_->RunFrames(3);
  EXPECT_FALSE(analytics().IsReady());
  EXPECT_EQ(analytics().GetString("inter_playCount", "2"), "2") << "nothing is read before a fetch";

  int calls = 0;
  bool fetched = false;
  std::thread::id calledOn;
  analytics().FetchAsync([&](bool ok) {
    ++calls;
    fetched = ok;
    calledOn = std::this_thread::get_id();
    // Readiness must be set before the callback runs, because that is where a caller will want to
    // read the values it waited for.
    EXPECT_TRUE(analytics().IsReady()) << "ready before the callback runs";
  });
  EXPECT_FALSE(analytics().IsReady());
  runtime_->RunFrame();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(fetched);
  // The callback runs on the thread that drives the frames, so callers need no locking for what it
  // touches.
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_TRUE(analytics().IsReady());
  EXPECT_EQ(analytics().GetString("inter_playCount", "2"), "3");
  EXPECT_EQ(analytics().GetString("banner_on"), "1");
  EXPECT_EQ(analytics().GetString("missing", "fallback"), "fallback");
  EXPECT_EQ(Trace("remote_config").at(0)["keys"], 2);
}

TEST_F(AnalyticsTest, AFetchAgainRefreshesTheValues) {
  WriteData("remote_config.json", R"({"inter_playCount": "3"})");
  Start();
  analytics().FetchAsync(nullptr);
  runtime_->RunFrame();
  WriteData("remote_config.json", R"({"inter_playCount": "5"})");
  analytics().FetchAsync(nullptr);
  // The new file is already on disk, but values change only when the fetch arrives, so a reader
  // does not see them shift in between.
  EXPECT_EQ(analytics().GetString("inter_playCount"), "3") << "old values stay until the fetch arrives";
  runtime_->RunFrame();
  EXPECT_EQ(analytics().GetString("inter_playCount"), "5");
}

TEST_F(AnalyticsTest, TheRemoteConfigurationFileCanBeNamedBySetting) {
  // The unnamed stream closes at the end of this statement, so the text is written out before the
  // fetch reads it.
  std::ofstream(dir_ / "elsewhere.json") << R"({"inter_playCount": "7"})";
  Start({{"remote_config.path", (dir_ / "elsewhere.json").string()}});
  analytics().FetchAsync(nullptr);
  runtime_->RunFrame();
  EXPECT_EQ(analytics().GetString("inter_playCount"), "7");
}

struct BadConfig {
  const char* name;
  const char* text;  // nullptr: no file
  // What the callback is told. A file that parses as an object counts as fetched, even when a
  // value in it is refused.
  bool fetched;
  bool warns;  // a missing file is normal and quiet; a broken one is reported
};

class BadRemoteConfig : public AnalyticsTest, public ::testing::WithParamInterface<BadConfig> {};

TEST_P(BadRemoteConfig, GivesDefaultsAndStillBecomesReady) {
  if (GetParam().text) WriteData("remote_config.json", GetParam().text);
  Start();
  // Made after Start, so that only what the fetch logs is counted.
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  // Starts as the opposite of the expected answer, so a callback that does not run fails the
  // comparison below.
  bool fetched = !GetParam().fetched;
  analytics().FetchAsync([&](bool ok) { fetched = ok; });
  runtime_->RunFrame();
  // Ready means that the fetch has finished, not that it worked; otherwise a game waiting for it
  // would hang when the file is missing.
  EXPECT_TRUE(analytics().IsReady());
  EXPECT_EQ(fetched, GetParam().fetched);
  EXPECT_EQ(analytics().GetString("inter_playCount", "2"), "2");
  if (GetParam().warns) {
    EXPECT_GE(log.Count(LogLevel::Warning), 1);
  } else {
    EXPECT_TRUE(log.NoProblems()) << log.Dump();
  }
}

// The torn text fails to parse, while the list is valid JSON of the wrong shape; both count as not
// fetched. The last two are proper objects whose value is not a string, so the fetch succeeds with
// a warning.
INSTANTIATE_TEST_SUITE_P(Analytics, BadRemoteConfig,
                         ::testing::Values(BadConfig{"Missing", nullptr, false, false},
                                           BadConfig{"Torn", R"({"inter_playCount": "3)", false, true},
                                           BadConfig{"NotAnObject", R"(["inter_playCount", "3"])", false, true},
                                           BadConfig{"NumberNotString", R"({"inter_playCount": 3, "banner_on": "1"})",
                                                     true, true},
                                           BadConfig{"NullValue", R"({"inter_playCount": null})", true, true}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(AnalyticsTest, InitialiseIsRecordedOnceInTheTraceAndTheEventsFile) {
  Start();
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  EXPECT_FALSE(services().localAnalytics().initialized());
  analytics().Initialize();
  analytics().Initialize();
  EXPECT_TRUE(services().localAnalytics().initialized());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "initialised twice"));
  analytics().ProgressionEvent(ProgressionStatus::Start, "Level1");
  const auto traced = Trace("analytics");
  // One line for the first Initialize and one for the event: the second Initialize only warns.
  ASSERT_EQ(traced.size(), 2u);
  EXPECT_EQ(traced[0]["kind"], "initialize");
  // The key is left out altogether, not written as an empty name.
  EXPECT_FALSE(traced[0].contains("name"));
  const auto lines = ReadLines(services().localAnalytics().eventsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0])["kind"], "initialize");
  EXPECT_EQ(nlohmann::json::parse(lines[1])["name"], "Level1");
}

TEST_F(AnalyticsTest, ANonStringValueDoesNotSpoilTheOthers) {
  WriteData("remote_config.json", R"({"inter_playCount": 3, "banner_on": "1"})");
  Start();
  analytics().FetchAsync(nullptr);
  runtime_->RunFrame();
  // The number beside it is refused on its own, so one bad entry does not cost the whole file.
  EXPECT_EQ(analytics().GetString("banner_on"), "1");
}

}  // namespace
}  // namespace sf
