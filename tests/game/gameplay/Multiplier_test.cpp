// A single panel: its label comes from its effect before its first frame, and its feedback (the
// multiply sound and a 15 ms vibration) fires the first time only, however often it is asked.
#include <gtest/gtest.h>

#include "tests/game/gameplay/GateFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using MultiplierTest = GateFixture;

TEST_F(MultiplierTest, EachEffectWritesItsLabelBeforeTheFirstFrame) {
  Start();
  struct Case {
    MULTIPLIER effect;
    const char* label;
  };
  const Case cases[] = {{MULTIPLIER::ADD_2, "+2"},   {MULTIPLIER::ADD_5, "+5"},
                        {MULTIPLIER::ADD_10, "+10"}, {MULTIPLIER::TIMES_2, "x2"},
                        {MULTIPLIER::TIMES_3, "x3"}, {static_cast<MULTIPLIER>(7), "asset text"}};
  for (const Case& c : cases) {
    Multiplier& panel = MakePanel(c.effect);
    EXPECT_EQ(panel.multiText->text, "asset text") << "written before the first frame, not at creation";
    runtime().RunFrame();
    EXPECT_EQ(panel.multiText->text, c.label) << static_cast<int>(c.effect);
  }
}

TEST_F(MultiplierTest, APanelWithoutLabelWarnsAndStillFires) {
  Start();
  LogRecorder warnings;
  Multiplier& panel = MakePanel(MULTIPLIER::ADD_5);
  panel.multiText.Reset();
  runtime().RunFrame();
  EXPECT_EQ(warnings.CountProblems("multiText"), 1);
  panel.Multiply();
  EXPECT_EQ(panel.multiplyCount, 1);
}

TEST_F(MultiplierTest, MultiplyFiresItsSoundAndVibrationOnce) {
  Start();
  Multiplier& panel = MakePanel(MULTIPLIER::ADD_10);
  runtime().RunFrame();
  const std::size_t vibrationsBefore = Events("vibrate").size();

  panel.Multiply();
  panel.Multiply();
  runtime().RunFrame();
  panel.Multiply();

  ExpectFedBackOnce(panel, vibrationsBefore);
  // A single panel keeps its component: only its trigger is switched off by the squad body.
  runtime().RunFrame();
  EXPECT_NE(panel.object().Get<Multiplier>(), nullptr);
}

TEST_F(MultiplierTest, APanelAlreadyMarkedAsFiredStaysSilent) {
  Start();
  Multiplier& panel = MakePanel(MULTIPLIER::TIMES_2);
  panel.isSound = true;
  panel.Multiply();
  EXPECT_EQ(MultiplySounds(), 0);
  EXPECT_EQ(panel.multiplyCount, 0);
}

}  // namespace
}  // namespace squadfire::test
