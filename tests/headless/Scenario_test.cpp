// The scenario script: its parse errors and its steps, on a bare runtime with widgets.
#include "app/Scenario.h"

#include <gtest/gtest.h>

#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/WidgetRect.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

TEST(ScenarioParse, BadLinesAreNamedWithTheirNumberAndText) {
  const struct {
    const char* script;
    const char* error;
  } cases[] = {
      {"wait 1\nfly away\n", "line 2 (fly away): unknown step \"fly\""},
      {"# comment\n\ntap\n", "line 3 (tap): wrong number of arguments"},
      {"wait soon\n", "line 1 (wait soon): a number is malformed"},
      {"drag 10 0 0\n", "line 1 (drag 10 0 0): a number is malformed"},
      {"wait -1\n", "line 1 (wait -1): a number is malformed"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(Scenario::Parse(c.script, error)) << c.script;
    EXPECT_EQ(error, c.error);
  }
}

TEST(ScenarioParse, CommentsAndBlankLinesAreSkipped) {
  std::string error;
  auto s = Scenario::Parse("# boot\n\n  wait 0.5  \nexpect-event boot seed=1\n", error);
  ASSERT_TRUE(s) << error;
  ASSERT_EQ(s->steps().size(), 2u);
  EXPECT_EQ(s->steps()[0].line, 3);
  EXPECT_EQ(s->steps()[1].args, (std::vector<std::string>{"boot", "seed=1"}));
}

struct ScenarioRun : ::testing::Test {
  const test::TempFolder dirFolder{"scenario"};
  const std::filesystem::path& dir = dirFolder.path();
  sf::Runtime runtime{[this] {
    sf::RuntimeOptions o;
    o.dataDir = dir;
    o.assetRoot = dir / "assets";
    return o;
  }()};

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
  sf::SceneObject& play = runtime.scene().CreateObject("Play", &canvas.transform());
  auto* rect = play.Attach<sf::WidgetRect>();
  rect->SetSize({300, 120});
  auto* button = play.Attach<sf::Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  const ScenarioResult r = Run("frames 1\ntap Canvas/Play\n");
  EXPECT_TRUE(r.ok) << r.error;
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScenarioRun, AFailedStepStopsTheRunAndSaysWhy) {
  runtime.trace().Write("state", {{"state", "MENU"}});
  const ScenarioResult r = Run("expect-state MENU\ntap Canvas/Missing\nwait 1\n");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.stepsRun, 1);
  EXPECT_EQ(r.error, "line 2 (tap Canvas/Missing): no object at that path");
}

TEST_F(ScenarioRun, WaitsCountTheirOwnClock) {
  EXPECT_TRUE(Run("timescale 0\nwait-real 1\n").ok);
  EXPECT_NEAR(runtime.clock().realTime(), 1.0, 1e-6);
  EXPECT_EQ(runtime.clock().time(), 0.0);
  const ScenarioResult stuck = Run("wait 1\n");
  EXPECT_FALSE(stuck.ok);
  EXPECT_NE(stuck.error.find("game time does not advance"), std::string::npos);
  EXPECT_TRUE(Run("timescale 1\nwait 0.5\n").ok);
  EXPECT_NEAR(runtime.clock().time(), 0.5, 1e-6);
}

TEST_F(ScenarioRun, WaitStateGivesUpAfterItsTimeout) {
  const ScenarioResult r = Run("wait-state WIN 0.5\n");
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no switch to WIN"), std::string::npos);
  EXPECT_NEAR(runtime.clock().realTime(), 0.5, 0.02);
}

TEST_F(ScenarioRun, DragMovesTheFingerAndFeedsTheAxis) {
  EXPECT_TRUE(Run("press 540 300\ndrag 100 0 10\n").ok);
  EXPECT_TRUE(runtime.input().pointerHeld());
  EXPECT_NEAR(runtime.input().pointerPosition().x, 640, 1e-3);
  EXPECT_TRUE(Run("release\n").ok);
  EXPECT_FALSE(runtime.input().pointerHeld());
}

}  // namespace
}  // namespace squadfire
