// The leave dialog in the real game: opened by the back key on the menu, closed by its cancel or
// the back key again, the application quit by its confirm, and its opening animation.
#include <gtest/gtest.h>

#include "tests/game/screens/DialogsGame.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"

namespace squadfire::test {
namespace {

using LeaveTest = DialogsTest;

// Plays scripted steps in the real game and reads the result from the UI manager, the dialog's
// animator and the recorded events. Mark() is taken before a step and EventsSince() then returns
// only what that step caused, so a mark has to be renewed before the next step is judged. The
// dialog's life runs from opening through a timed close back to the menu, with the animator
// switched off when an animation is done. This constant is one frame at 60 per second, the slack
// allowed when event times are compared.
constexpr double kFrame = 1.0 / 60;

// Null when there is no UI manager or leave dialog, so the tests assert on the result before using
// it. The game has to be running first.
sf::Animator* LeaveAnimator() {
  UIManager* ui = UIManager::Instance();
  return ui && ui->uiLeave ? ui->uiLeave->anim.Get() : nullptr;
}

struct CancelCase {
  const char* name;
  const char* step;
};

TEST_F(LeaveTest, BackOnTheMenuOpensTheDialogAndBackAgainClosesItTheWayCancelDoes) {
  const CancelCase cases[] = {{"back key", "back\n"}, {"cancel button", "tap Canvas/Leave/Panel/Cancel\n"}};
  for (const CancelCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessGame game(data());
    ASSERT_TRUE(game.Play(kToMenu));
    std::size_t mark = game.Mark();
    ASSERT_TRUE(game.Play("back\nwait-state LEAVE 2\n"));
    UIManager* ui = UIManager::Instance();
    EXPECT_TRUE(ui->leave->shownSelf());
    EXPECT_TRUE(ui->mainMenu->shownSelf()) << "the menu stays behind the dialog";
    EXPECT_EQ(game.EventsSince(mark, "vibrate").size(), 1u);
    sf::Animator* anim = LeaveAnimator();
    ASSERT_NE(anim, nullptr);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(anim->IsInState("Open"));

    // A new mark leaves out the pulse of the opening, so exactly one sound and one 25 ms pulse
    // belong to the cancel.
    mark = game.Mark();
    ASSERT_TRUE(game.Play(c.step));
    const auto sounds = game.EventsSince(mark, "sound");
    ASSERT_EQ(sounds.size(), 1u);
    EXPECT_EQ(sounds[0]["clip"], "Decline");
    const auto pulses = game.EventsSince(mark, "vibrate");
    ASSERT_EQ(pulses.size(), 1u);
    EXPECT_EQ(pulses[0]["ms"], 25);
    EXPECT_TRUE(anim->enabled());
    EXPECT_TRUE(anim->IsInState("Close"));
    EXPECT_TRUE(ui->leave->shownSelf()) << "the dialog stays while it closes";
    ASSERT_TRUE(game.Play("wait-state MENU 2\n"));
    const auto menu = game.EventsSince(mark, "state");
    ASSERT_EQ(menu.size(), 1u);
    // The menu state follows the sound by 0.33 seconds, the time given to the closing animation.
    // With the slack, anything from about 0.312 to 0.348 passes, as the change can only land on a
    // frame.
    EXPECT_NEAR(menu[0]["real"].get<double>() - sounds[0]["real"].get<double>(), 0.33, kFrame + 1e-3);
    EXPECT_FALSE(ui->leave->shownSelf());
    EXPECT_FALSE(game.runtime().quitRequested());

    // Opened again, it plays its opening from the start, not the end of its last close.
    ASSERT_TRUE(game.Play("back\nwait-state LEAVE 2\n"));
    EXPECT_TRUE(anim->IsInState("Open"));
    // The state's name alone would not show a restart; a time close to zero does.
    EXPECT_LT(anim->stateTime(), 0.1f);
    std::filesystem::remove_all(data());
  }
}

TEST_F(LeaveTest, ConfirmQuitsTheApplication) {
  HeadlessGame game(data());
  ASSERT_TRUE(game.Play(std::string(kToMenu) + "back\nwait-state LEAVE 2\n"));
  // Checked before the tap, so that the request can only come from the confirm button.
  EXPECT_FALSE(game.runtime().quitRequested());
  ASSERT_TRUE(game.Play("tap Canvas/Leave/Panel/Confirm\n"));
  EXPECT_TRUE(game.runtime().quitRequested());
}

TEST_F(LeaveTest, AnimationDoneSwitchesTheAnimatorOffUntilTheDialogIsShownOrCancelledAgain) {
  HeadlessGame game(data());
  ASSERT_TRUE(game.Play(std::string(kToMenu) + "back\nwait-state LEAVE 2\n"));
  UIManager* ui = UIManager::Instance();
  sf::Animator* anim = LeaveAnimator();
  ASSERT_NE(anim, nullptr);
  EXPECT_EQ(sf::Send(*ui->leave, "AnimationDone"), 1) << "the dialog answers the animation's message";
  EXPECT_FALSE(anim->enabled());
  const float stood = anim->stateTime();
  ASSERT_TRUE(game.Play("frames 10\n"));
  // Exact equality is right here: the time must not advance at all in the ten frames, not merely
  // stay close.
  EXPECT_EQ(anim->stateTime(), stood) << "a switched-off animator stands still";

  ASSERT_TRUE(game.Play("back\n"));
  EXPECT_TRUE(anim->enabled()) << "cancel plays the closing";
  EXPECT_TRUE(anim->IsInState("Close"));
  ASSERT_TRUE(game.Play("wait-state MENU 2\n"));
  // Forces the animator off first, so the check after reopening passes only if showing the dialog
  // switches it on again.
  ui->uiLeave->AnimationDone();
  ASSERT_TRUE(game.Play("back\nwait-state LEAVE 2\n"));
  EXPECT_TRUE(anim->enabled()) << "shown again, the opening plays";
}

TEST_F(LeaveTest, TheOpeningAnimationEndsBySwitchingTheAnimatorOff) {
  HeadlessGame game(data());
  ASSERT_TRUE(game.Play(std::string(kToMenu) + "back\nwait-state LEAVE 2\n"));
  sf::Animator* anim = LeaveAnimator();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->enabled());
  // Nothing in this test calls AnimationDone itself, so the message has to come from the animation
  // while these 0.5 seconds run.
  ASSERT_TRUE(game.Play("wait 0.5\n"));
  EXPECT_FALSE(anim->enabled()) << "the opening's last moment calls AnimationDone";
}

}  // namespace
}  // namespace squadfire::test
