// The device's back key: the leave dialog from the menu, its cancel, the settings' accept, and
// nothing anywhere else or while a switch is pending.
#include <gtest/gtest.h>

#include "engine/platform/Services.h"
#include "tests/game/flow/ScreenFlowFixture.h"

namespace squadfire::test {
namespace {

class BackKeyTest : public ScreenFlowTest {
 protected:
  void SetUp() override {
    Boot();
    script_ = &runtime().input().UseScript();
  }
  /// Presses the back key on the next frame and lets any switch it asks for run.
  void PressBack() {
    script_->Back();
    runtime().RunFrames(3);
  }
  /// Switches to `state` and lets it run.
  void SwitchTo(UISTATE state) {
    ui().UIState(state, 0);
    runtime().RunFrames(2);
  }
  std::size_t Pulses() { return runtime().services().localVibration().pulses().size(); }

 private:
  sf::ScriptedInputSource* script_ = nullptr;
};

TEST_F(BackKeyTest, InTheMenuItVibratesOnceAndOpensTheLeaveDialogWhichItThenCancels) {
  PressBack();
  EXPECT_EQ(ui().currState, UISTATE::LEAVE);
  EXPECT_TRUE(ui().leave->shownSelf());
  EXPECT_TRUE(ui().mainMenu->shownSelf());
  ASSERT_EQ(Pulses(), 1u);
  EXPECT_EQ(runtime().services().localVibration().pulses()[0].milliseconds, 25);
  PressBack();
  RunSeconds(0.4);  // the dialog's closing animation
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(ui().leave->shownSelf());
  EXPECT_EQ(Pulses(), 2u) << "cancelling pulses once more";
  EXPECT_EQ(States(), (std::vector<std::string>{"MENU", "LEAVE", "MENU"}));
}

TEST_F(BackKeyTest, InTheSettingsItAcceptsAndReturnsToTheMenu) {
  SwitchTo(UISTATE::SETTINGS);
  PressBack();
  RunSeconds(0.6);  // the dialog's closing animation
  EXPECT_EQ(ui().currState, UISTATE::MENU);
  EXPECT_FALSE(ui().settings->shownSelf());
  EXPECT_EQ(Pulses(), 1u) << "accepting pulses";
}

TEST_F(BackKeyTest, InEveryOtherStateItDoesNothing) {
  for (UISTATE state : {UISTATE::INGAME, UISTATE::WIN, UISTATE::LOSE, UISTATE::SHOP, UISTATE::REVIVE}) {
    SCOPED_TRACE(ToString(state));
    SwitchTo(state);
    const std::size_t switches = States().size();
    PressBack();
    EXPECT_EQ(ui().currState, state);
    EXPECT_EQ(States().size(), switches);
    EXPECT_EQ(Pulses(), 0u);
  }
}

TEST_F(BackKeyTest, WhileASwitchIsPendingBehindTheBlockerItDoesNothing) {
  ui().UIState(UISTATE::SHOP, 1.0f);
  PressBack();
  EXPECT_EQ(Pulses(), 0u);
  RunSeconds(1.1);
  EXPECT_EQ(States(), (std::vector<std::string>{"MENU", "SHOP"}));
}

}  // namespace
}  // namespace squadfire::test
