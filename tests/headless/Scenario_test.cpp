// The scenario script: its parse errors and its steps, on a bare runtime with widgets.
#include "app/Scenario.h"

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Services.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetRect.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

// Each script is parsed on its own and its message is compared whole, so the wording, the line
// number and the echoed line are all part of what is pinned. Rewording a parse error means editing
// its row here. The ranges differ by step: "frames" may be 0 but a "drag" needs at least 1, and
// "wait" takes 0 seconds while the timeout of "wait-state" must be above 0.
TEST(ScenarioParse, BadLinesAreNamedWithTheirNumberAndText) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\nfly away\n", "line 2 (fly away): unknown step \"fly\""},
      {"# comment\n\ntap\n", "line 3 (tap): wrong number of arguments"},
      {"wait soon\n", "line 1 (wait soon): \"soon\" is not a number of seconds"},
      {"drag 10 0 0\n", "line 1 (drag 10 0 0): frames must be a whole number from 1 to 216000"},
      {"wait -1\n", "line 1 (wait -1): seconds must be 0 to 3600"},
      // Numbers that would run for ever, or for ages, end at once with an error.
      {"wait inf\n", "line 1 (wait inf): \"inf\" is not a number of seconds"},
      {"wait 1e30\n", "line 1 (wait 1e30): seconds must be 0 to 3600"},
      {"wait-real nan\n", "line 1 (wait-real nan): \"nan\" is not a number of seconds"},
      {"wait-state MENU 1e9\n", "line 1 (wait-state MENU 1e9): seconds must be above 0 to 3600"},
      {"timescale inf\n", "line 1 (timescale inf): the time scale must be a number from 0 to 100"},
      {"frames 2000000000\n", "line 1 (frames 2000000000): frames must be a whole number from 0 to 216000"},
      {"drag 0 10 1000000000\n", "line 1 (drag 0 10 1000000000): frames must be a whole number from 1 to 216000"},
      {"press inf 10\n",
       "line 1 (press inf 10): \"inf\" is not a screen coordinate (pixels within a million either way)"},
      {"clock +99999d\n", "line 1 (clock +99999d): the clock moves ten years at most"},
      {"clock soon\n", "line 1 (clock soon): a number is malformed"},
      {"clock +30x\n", "line 1 (clock +30x): a number is malformed"},
      {"clock 2026-02-30T09:00:00\n", "line 1 (clock 2026-02-30T09:00:00): a number is malformed"},
      {"expect-count ad many\n", "line 1 (expect-count ad many): the count must be a whole number, 0 or more"},
      {"expect-text Canvas/Price\n", "line 1 (expect-text Canvas/Price): wrong number of arguments"},
      {"background now\n", "line 1 (background now): wrong number of arguments"},
      {"expect-position Squad 0 0 0\n", "line 1 (expect-position Squad 0 0 0): wrong number of arguments"},
      {"expect-position Squad 0 0 far 1\n",
       "line 1 (expect-position Squad 0 0 far 1): \"far\" is not a number (within a million either way)"},
      {"expect-position Squad 0 0 0 -1\n", "line 1 (expect-position Squad 0 0 0 -1): the tolerance must be 0 or more"},
      {"expect-rect Canvas/Play 0 0 10 nan 1\n",
       "line 1 (expect-rect Canvas/Play 0 0 10 nan 1): \"nan\" is not a number (within a million either way)"},
  };
  for (const auto& c : cases) {
    // Declared inside the loop so that each row starts with an empty message and cannot pass on
    // the text left by the row before it.
    std::string error;
    EXPECT_FALSE(Scenario::Parse(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScenarioParse, CommentsAndBlankLinesAreSkipped) {
  std::string error;
  auto s = Scenario::Parse("# boot\n\n  wait 0.5  \nexpect-event boot seed=1\n", error);
  ASSERT_TRUE(s) << error;
  // Fatal on a mismatch, because the checks below index the first two steps.
  ASSERT_EQ(s->steps().size(), 2u);
  EXPECT_EQ(s->steps()[0].line, 3);
  EXPECT_EQ(s->steps()[1].args, (std::vector<std::string>{"boot", "seed=1"}));
}

// Runs scripts on a runtime whose scene each test builds in code. The member order matters: the
// runtime's options read the folder's path, so the folder is made first, and as members are
// destroyed in reverse, the runtime is gone before its folder. Every test gets a fixture of its
// own, but all the Run calls within one test share the runtime, so clocks, time scale, pointer and
// trace carry over from one script to the next.
struct ScenarioRun : ::testing::Test {
  const test::TempFolder dirFolder{"scenario"};
  const std::filesystem::path& dir = dirFolder.path();
  sf::Runtime runtime{[this] {
    sf::RuntimeOptions o;
    o.dataDir = dir;
    o.assetRoot = dir / "assets";
    return o;
  }()};

  // A script that does not parse fails the test here and comes back as a failed result with no
  // steps run and the parse error as its text, so the caller can still read the result. The check
  // is EXPECT because ASSERT can't be used in a function that returns a value.
  ScenarioResult Run(const std::string& script) {
    std::string error;
    auto s = Scenario::Parse(script, error);
    EXPECT_TRUE(s) << error;
    return s ? s->Run(runtime) : ScenarioResult{false, 0, error};
  }
};

TEST_F(ScenarioRun, TapClicksTheWidgetAtAPath) {
  sf::SceneObject& canvas = runtime.scene().CreateObject("Canvas");
  canvas.Attach<sf::Canvas>();
  // The path in a script follows the transform parents: an object named Play under Canvas is
  // "Canvas/Play".
  sf::SceneObject& play = runtime.scene().CreateObject("Play", &canvas.transform());
  auto* rect = play.Attach<sf::WidgetRect>();
  rect->SetSize({300, 120});
  auto* button = play.Attach<sf::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  const ScenarioResult r = Run("frames 1\ntap Canvas/Play\n");
  EXPECT_TRUE(r.ok) << r.error;
  // Exactly one: a tap must neither miss the widget nor click twice.
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioRun, AFailedStepStopsTheRunAndSaysWhy) {
  // The "state" line is written by hand because no game runs here; "expect-state" is satisfied by
  // the trace alone.
  runtime.trace().Write("state", {{"state", "MENU"}});
  const ScenarioResult r = Run("expect-state MENU\ntap Canvas/Missing\nwait 1\n");
  EXPECT_FALSE(r.ok);
  // Only steps that passed are counted: the first one did, the tap failed, and the wait after it
  // was not run.
  EXPECT_EQ(r.stepsRun, 1);
  EXPECT_EQ(r.error, "line 2 (tap Canvas/Missing): no object at that path");
}

// "wait" follows game time and "wait-real" follows real time. At time scale 0 only the second
// moves, so one real second passes while game time stays at exactly 0.
TEST_F(ScenarioRun, WaitsCountTheirOwnClock) {
  EXPECT_TRUE(Run("timescale 0\nwait-real 1\n").ok);
  EXPECT_NEAR(runtime.clock().realTime(), 1.0, 1e-6);
  EXPECT_EQ(runtime.clock().time(), 0.0);
  // The scale is still 0 from the script before. A plain wait could not end then, so the step has
  // to fail with a reason instead of running frames without end.
  const ScenarioResult stuck = Run("wait 1\n");
  EXPECT_FALSE(stuck.ok);
  EXPECT_NE(stuck.error.find("game time does not advance"), std::string::npos);
  EXPECT_TRUE(Run("timescale 1\nwait 0.5\n").ok);
  // Half a second in total, since the frozen second and the failed wait added nothing to game
  // time.
  EXPECT_NEAR(runtime.clock().time(), 0.5, 1e-6);
}

TEST_F(ScenarioRun, WaitStateGivesUpAfterItsTimeout) {
  const ScenarioResult r = Run("wait-state WIN 0.5\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no switch to WIN"), std::string::npos);
  // The tolerance leaves room for one frame at 60 a second, about 0.017 s, over the timeout.
  EXPECT_NEAR(runtime.clock().realTime(), 0.5, 0.02);
}

TEST_F(ScenarioRun, TextAndShownStepsReadWhatThePlayerSees) {
  sf::SceneObject& canvas = runtime.scene().CreateObject("Canvas");
  canvas.Attach<sf::Canvas>();
  sf::SceneObject& price = runtime.scene().CreateObject("Price", &canvas.transform());
  price.Attach<sf::WidgetRect>();
  price.Attach<sf::Text>()->SetText("95 <sprite=2>");
  sf::SceneObject& button = runtime.scene().CreateObject("Buy", &canvas.transform());
  button.Attach<sf::WidgetRect>();
  // Buy has no text of its own; its words are in this child, which is where "expect-text
  // Canvas/Buy" finds them.
  sf::SceneObject& label = runtime.scene().CreateObject("Label", &button.transform());
  label.Attach<sf::Text>()->SetText("BUY  NOW");
  // Hides only Buy and leaves Label's own flag alone, which is what separates "hidden" from
  // "hidden by a parent" below. Text can still be read on a hidden object, as the second step of
  // the script shows.
  button.SetShown(false);
  runtime.scene().CreateObject("Empty", &canvas.transform());
  const ScenarioResult r =
      Run("expect-text Canvas/Price 95 <sprite=2>\n"
          "expect-text Canvas/Buy BUY  NOW\n"  // a button's label, spaces as written
          "expect-shown Canvas/Price\n"
          "expect-hidden Canvas/Buy\n"
          "expect-hidden Canvas/Buy/Label\n");
  EXPECT_TRUE(r.ok) << r.error;
  const struct {
    const char* step;
    const char* error;
  } failures[] = {
      {"expect-text Canvas/Price 95", "the text is \"95 <sprite=2>\""},
      {"expect-text Canvas/Missing 1", "no object at that path"},
      {"expect-text Canvas 1", "2 texts below the object; name one"},
      {"expect-text Canvas/Empty 1", "the object has no text"},
      {"expect-shown Canvas/Buy/Label", "the object is hidden by a parent"},
      {"expect-shown Canvas/Buy", "the object is hidden"},
      {"expect-hidden Canvas/Price", "the object is shown"},
  };
  for (const auto& f : failures) {
    const ScenarioResult failed = Run(std::string(f.step) + "\n");
    EXPECT_FALSE(failed.ok) << f.step;
    EXPECT_EQ(failed.error, "line 1 (" + std::string(f.step) + "): " + f.error);
  }
}

TEST_F(ScenarioRun, PositionAndRectStepsReadWhereThingsStandAndWhereWidgetsAreDrawn) {
  sf::SceneObject& squad = runtime.scene().CreateObject("Squad");
  // These values are exact in binary floating point, so the first step below can ask for a
  // tolerance of 0 and the messages print them without rounding noise.
  squad.transform().SetPosition({1.5f, 0, -2.25f});
  sf::SceneObject& leader = runtime.scene().CreateObject("Leader", &squad.transform());
  // Local z 10 under a parent at -2.25 gives the world z 7.75 that the steps expect.
  leader.transform().SetLocalPosition({0, 0, 10});
  // At the reference screen size one canvas unit is one pixel.
  runtime.screen().SetSize(1080, 1920);
  sf::SceneObject& canvas = runtime.scene().CreateObject("Canvas");
  canvas.Attach<sf::Canvas>();
  sf::SceneObject& play = runtime.scene().CreateObject("Play", &canvas.transform());
  auto* rect = play.Attach<sf::WidgetRect>();
  // With anchors and pivot all at the zero corner, the offset is the place of the widget's own
  // corner, so the drawn rectangle is simply 100 200 300 120.
  rect->SetAnchors({0, 0}, {0, 0});
  rect->SetPivot({0, 0});
  rect->SetOffset({100, 200});
  rect->SetSize({300, 120});
  // The tolerance applies to each number separately and includes its limit. The third step is off
  // by 0.1, 0.1 and 0.05, which passes at 0.11 although the straight distance is 0.15; the last
  // one is off by 2, 3, 1 and 2 and passes at 3.
  const ScenarioResult r =
      Run("expect-position Squad 1.5 0 -2.25 0\n"
          "expect-position Squad/Leader 1.5 0 7.75 0.01\n"  // the world position, not the local one
          "expect-position Squad 1.4 0.1 -2.2 0.11\n"
          "expect-rect Canvas/Play 100 200 300 120 0.5\n"
          "expect-rect Canvas/Play 98 203 301 118 3\n");
  EXPECT_TRUE(r.ok) << r.error;
  // The near misses each break one number only: z by 0.25 against 0.1, the height by 20 against 5,
  // and the rectangle's x by 10 against 5.
  const struct {
    const char* step;
    const char* error;
  } failures[] = {
      {"expect-position Squad 1.5 0 -2 0.1", "the object stands at 1.5 0 -2.25"},
      {"expect-position Squad/Leader 0 0 10 1", "the object stands at 1.5 0 7.75"},
      {"expect-position Nobody 0 0 0 1", "no object at that path"},
      {"expect-rect Canvas/Play 100 200 300 100 5", "the widget is drawn at 100 200 300 120"},
      {"expect-rect Canvas/Play 90 200 300 120 5", "the widget is drawn at 100 200 300 120"},
      {"expect-rect Squad 0 0 1 1 1", "the object is not a widget (no WidgetRect)"},
      {"expect-rect Canvas/Gone 0 0 1 1 1", "no object at that path"},
  };
  for (const auto& f : failures) {
    const ScenarioResult failed = Run(std::string(f.step) + "\n");
    EXPECT_FALSE(failed.ok) << f.step;
    EXPECT_EQ(failed.error, "line 1 (" + std::string(f.step) + "): " + f.error);
  }
}

TEST_F(ScenarioRun, ExpectCountCountsTheMatchingTraceLines) {
  runtime.trace().Write("ad", {{"format", "app_open"}, {"action", "opened"}});
  runtime.trace().Write("ad", {{"format", "rewarded"}, {"action", "opened"}});
  // The filter picks lines by their fields: both lines have action=opened, one has
  // format=app_open. A count of 0 passes when nothing matches.
  EXPECT_TRUE(Run("expect-count ad 2 action=opened\nexpect-count ad 1 format=app_open\n"
                  "expect-count ad 0 format=banner\n")
                  .ok);
  // The count is exact, not a minimum, so two matches fail an expected one.
  const ScenarioResult r = Run("expect-count ad 1 action=opened\n");
  EXPECT_EQ(r.error, "line 1 (expect-count ad 1 action=opened): 2 such trace lines, not 1");
}

TEST_F(ScenarioRun, TheClockStepMovesTheDeviceClockOrSetsIt) {
  sf::DeviceClock& clock = runtime.services().deviceClock();
  // One absolute setting, then three moves that add up: 09:00 becomes 09:30, then 07:30, then
  // 07:30 on the next day.
  const ScenarioResult r = Run("clock 2026-12-25T09:00:00\nclock +30m\nclock -2h\nclock +1d\n");
  ASSERT_TRUE(r.ok) << r.error;
  EXPECT_EQ(clock.NowText(), "2026-12-26T07:30:00");
  const auto lines = runtime.trace().Events("clock");
  // Each clock step writes one trace line holding the time after the move.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0]["local"], "2026-12-25T09:00:00");
  EXPECT_EQ(lines[1]["local"], "2026-12-25T09:30:00");
}

TEST_F(ScenarioRun, BackgroundAndForegroundReachTheAdNetworksListeners) {
  std::vector<sf::AppState> heard;
  runtime.services().ads().AddAppStateListener([&](sf::AppState s) { heard.push_back(s); });
  EXPECT_TRUE(Run("background\nbackground\nforeground\n").ok);
  // Three steps but two calls: a second "background" while already there is no change, so
  // listeners do not hear it.
  EXPECT_EQ(heard, (std::vector<sf::AppState>{sf::AppState::Background, sf::AppState::Foreground}));
}

// The two failures have separate messages: a path that leads nowhere, and an object that exists
// but has no component to receive the message.
TEST_F(ScenarioRun, SendNeedsAnObjectAndAReceiver) {
  runtime.scene().CreateObject("Nobody");
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  EXPECT_EQ(Run("send Missing Hello\n").error, "line 1 (send Missing Hello): no object at that path");
  EXPECT_EQ(Run("send Nobody Hello\n").error, "line 1 (send Nobody Hello): no component there takes that message");
}

TEST_F(ScenarioRun, DragMovesTheFingerAndFeedsTheAxis) {
  // A drag is relative to where the finger is: 540 plus 100 gives x 640 after its ten frames. It
  // does not lift the finger, so the pointer stays held after the script ends, until a "release"
  // in a later one.
  EXPECT_TRUE(Run("press 540 300\ndrag 100 0 10\n").ok);
  EXPECT_TRUE(runtime.input().pointerHeld());
  EXPECT_NEAR(runtime.input().pointerPosition().x, 640, 1e-3);
  EXPECT_TRUE(Run("release\n").ok);
  EXPECT_FALSE(runtime.input().pointerHeld());
}

}  // namespace
}  // namespace squadfire
