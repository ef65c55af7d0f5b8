// The ad controller's operations that nothing in play calls, reached by name as a control bound to
// them would: the inspector overlay listing each format's state, and the consent scene that stores
// the player's answer and ends the run.
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

struct AdControls : ::testing::Test {
  const test::TempFolder data{"ad-controls"};
  HeadlessGame game{data.path()};
};

TEST_F(AdControls, TheInspectorListsEveryFormatAndClosesWithItsButton) {
  ASSERT_TRUE(game.Play(test::kToMenu));
  ASSERT_TRUE(
      game.Play("send AdNetworkController OpenAdInspector\n"
                "send AdNetworkController RequestAndLoadAppOpenAd\n"
                "frames 1\n"
                "expect-shown AdInspector/Panel\n"
                "expect-text AdInspector/Panel/Network network: started, pauses the game under ads\n"
                "expect-text AdInspector/Panel/Rewarded rewarded: 1 ready, 0 loading\n"
                "expect-text AdInspector/Panel/AppOpen app_open: 0 ready, 1 loading\n"
                "expect-text AdInspector/Panel/Banner banner: 0 ready, 0 loading\n"
                "expect-event ad action=inspector\n"
                "wait-real 1\n"
                "expect-text AdInspector/Panel/AppOpen app_open: 1 ready, 0 loading\n"));
  // The panel keeps taps from the menu under it; its own button takes it away.
  ASSERT_FALSE(game.Play("tap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"));
  ASSERT_TRUE(
      game.Play("tap AdInspector/Panel/Close\nframes 1\nexpect-hidden AdInspector\n"
                "tap Canvas/MainMenu/Play\nframes 3\nexpect-state INGAME\n"));
}

TEST_F(AdControls, TheConsentSceneStoresTheAnswerAndItsCloseButtonEndsTheRun) {
  ASSERT_TRUE(game.Play(test::kToMenu));
  ASSERT_TRUE(
      game.Play("send AdNetworkController LoadConsentScene\n"
                "frames 2\n"
                "expect-shown Canvas/Consent\n"
                "expect-hidden Canvas/Consent/Close\n"
                "tap Canvas/Consent/Decline\n"
                "expect-text Canvas/Consent/Answer Saved: ads will not be chosen for you.\n"
                "tap Canvas/Consent/Allow\n"
                "expect-text Canvas/Consent/Answer Saved: ads may be chosen for you.\n"
                "expect-event consent granted=false\n"
                "expect-event consent granted=true\n"
                "expect-shown Canvas/Consent/Close\n"));
  EXPECT_EQ(game.runtime().currentSceneIndex(), 2);
  EXPECT_EQ(game.runtime().scene().Find("Canvas/MainMenu"), nullptr) << "the play scene has gone";
  EXPECT_EQ(game.runtime().prefs().GetInt("AdConsent", -1), 1);
  EXPECT_FALSE(game.runtime().prefs().HasUnsavedChanges()) << "stored at once";
  ASSERT_TRUE(game.Play("tap Canvas/Consent/Close\n"));
  EXPECT_TRUE(game.runtime().quitRequested());
}

}  // namespace
}  // namespace squadfire
