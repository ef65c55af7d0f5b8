// The loading screen on its own: the bar one increment ahead, the two kinds of text, and the
// closing animation. Also the first scene's hand-over to the play scene.
#include "game/flow/UILoading.h"

#include <gtest/gtest.h>

#include "engine/assets/AssetStore.h"
#include "engine/core/Clock.h"
#include "game/flow/LoadScene.h"
#include "tests/game/flow/ScreenFlowFixture.h"

namespace squadfire::test {
namespace {

// Drives a loading screen that is spawned by itself from a fixture asset. Each test picks the text
// mode through Make, feeds the bar or lets time run, then reads the text, bar value and
// visibility. The scene test at the end instead checks that one frame is enough to swap scenes.
class UILoadingTest : public ScreenFlowTest {
 protected:
  /// A loading screen built from the fixture asset, in text mode `isPercent`, shown and started.
  UILoading& Make(bool isPercent) {
    // The asset has to be written before the spawn, because the text mode is part of it.
    WriteScreens(isPercent);
    MakeRuntime();
    sf::SceneObject* screen = runtime().assets().Spawn("Prefabs/UI/Loading");
    EXPECT_NE(screen, nullptr);
    runtime().RunFrame();
    return *screen->Get<UILoading>();
  }
};

TEST_F(UILoadingTest, InPercentModeTheTextReadsTheBarOneIncrementAheadOfTheTotal) {
  UILoading& loading = Make(true);
  EXPECT_EQ(loading.loading->text(), "LOADING...0%");
  loading.AddLoadingBar(0.1f);
  // The bar is read after half a second, so the test does not fix how quickly it gets there. One
  // step of 0.1 gives a total of 0.1 and a bar of 0.2.
  RunSeconds(0.5);
  EXPECT_FLOAT_EQ(loading.currValue, 0.1f);
  EXPECT_FLOAT_EQ(loading.loadingBar->value(), 0.2f);
  EXPECT_EQ(loading.loading->text(), "LOADING...20%");
}

TEST_F(UILoadingTest, TheBarStopsAtFullWhileTheTotalGoesOn) {
  UILoading& loading = Make(true);
  // After ten steps the total is about 1.0, so one step ahead would be 1.1, yet bar and text stay
  // at 100%. The total is compared loosely because repeated float additions of 0.1 round.
  for (int i = 0; i < 10; ++i) loading.AddLoadingBar(0.1f);
  RunSeconds(0.5);
  EXPECT_NEAR(loading.currValue, 1.0f, 1e-5f);
  EXPECT_FLOAT_EQ(loading.loadingBar->value(), 1.0f);
  EXPECT_EQ(loading.loading->text(), "LOADING...100%");
}

TEST_F(UILoadingTest, InWordModeTheDotsGrowEvery075SecondsAndStopForGoodOnceHidden) {
  UILoading& loading = Make(false);
  std::vector<std::string> texts{loading.loading->text()};
  for (int i = 0; i < 4; ++i) {
    RunSeconds(0.75);
    texts.push_back(loading.loading->text());
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
  loading.object().SetShown(false);
  loading.object().SetShown(true);
  // Two seconds cover two steps of 0.75 s, so dots that had resumed would show here.
  RunSeconds(2);
  EXPECT_EQ(loading.loading->text(), "Loading");
}

TEST_F(UILoadingTest, FadeAnimationPlaysCloseAndHidesTheScreen067SecondsOfGameTimeLater) {
  UILoading& loading = Make(false);
  loading.FadeAnimation();
  ASSERT_TRUE(loading.anim);
  EXPECT_TRUE(loading.anim->IsInState("Close"));
  RunSeconds(0.6);
  EXPECT_TRUE(loading.object().shownSelf());
  // Game time stands at 0.6 s here. The frozen second adds nothing, and the last 0.1 s brings it
  // to 0.7 s, past the 0.67 s wait.
  runtime().clock().SetTimeScale(0);
  RunSeconds(1);
  EXPECT_TRUE(loading.object().shownSelf()) << "the wait is in game time";
  runtime().clock().SetTimeScale(1);
  RunSeconds(0.1);
  EXPECT_FALSE(loading.object().shownSelf());
}

using LoadSceneTest = ScreenFlowTest;

TEST_F(LoadSceneTest, TheFirstScenesLoadSceneReplacesItWithThePlaySceneBeforeItsSecondFrame) {
  WriteAsset("Scenes/Play.scene", R"({"roots": [{"name": "Managers"}]})");
  MakeRuntime();
  runtime().RegisterScene(1, "Scenes/Play");
  scene().CreateObject("First").Attach<LoadScene>();
  runtime().RunFrame();
  EXPECT_EQ(runtime().currentSceneIndex(), 1);
  EXPECT_NE(scene().Find("Managers"), nullptr);
  EXPECT_EQ(scene().Find("First"), nullptr);
}

}  // namespace
}  // namespace squadfire::test
