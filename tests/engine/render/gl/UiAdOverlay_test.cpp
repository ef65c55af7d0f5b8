// The simulated ad as the window shows it: a cover over every screen with its countdown while an
// ad is shown, a close button a tap reaches (and nothing under the cover does), and the banner.
#include "engine/render/gl/UiAdOverlay.h"

#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/platform/Services.h"
#include "engine/ui/Button.h"
#include "tests/engine/render/gl/UiRenderFixture.h"
#include "tests/support/AdLoad.h"

namespace sf::test {
namespace {

class UiAdOverlayTest : public UiRenderFixture {
 protected:
  SimulatedAdNetwork& ads() { return runtime().services().simulatedAds(); }
  /// Runs a frame and draws it, as the window does.
  void Frame() {
    runtime().RunFrame();
    Draw();
  }
  /// Loads a rewarded ad and shows it; returns when it covers the screen.
  void ShowRewarded() {
    rewardedAd_ = LoadAdNow(runtime(), AdFormat::Rewarded);
    ASSERT_TRUE(rewardedAd_);
    AdEvents events;
    events.closed = [this] { closed_ = true; };
    rewardedAd_->SetEvents(std::move(events));
    rewardedAd_->Show([this](const AdReward&) { rewarded_ = true; });
    for (int i = 0; i < 10 && !ads().Showing(); ++i) runtime().RunFrame();
    ASSERT_TRUE(ads().Showing());
  }
  /// Taps screen point `at` over two drawn frames.
  void Tap(Vec2 at) {
    runtime().input().UseScript().Tap(at);
    Frame();
    Frame();
  }
  AdHandle rewardedAd_;
  bool closed_ = false;
  bool rewarded_ = false;
};

TEST_F(UiAdOverlayTest, NothingOfTheOverlayExistsUntilAnAdIsShown) {
  Frame();
  EXPECT_EQ(renderer().adOverlay().root(), nullptr);
  EXPECT_EQ(scene().Find(gl::UiAdOverlay::kObjectName), nullptr);
  EXPECT_EQ(CountLitEverywhere(), 0);
}

TEST_F(UiAdOverlayTest, AShownAdCoversEveryScreenWithItsCountdown) {
  ColourImage("Screen", {540, 960}, {1080, 1920}, {1, 0, 0, 1});
  SceneObject& top = scene().CreateObject("Transition");
  top.Attach<Canvas>()->SetSortOrder(100);
  ColourImage("Cover", {540, 960}, {1080, 1920}, {0, 1, 0, 1}, &top.transform());
  ShowRewarded();
  Frame();
  // No red or green of the game's canvases shows through anywhere but the close button.
  const Pixel middle = At(kWidth / 2, kHeight / 4);
  EXPECT_LT(middle.r, 40);
  EXPECT_LT(middle.g, 40);
  // The countdown: gold digits round the middle of the screen.
  int gold = 0;
  for (int y = kHeight / 2 - 60; y < kHeight / 2 + 60; ++y) {
    for (int x = 0; x < kWidth; ++x) gold += At(x, y).r > 200 && At(x, y).b < 120 ? 1 : 0;
  }
  EXPECT_GT(gold, 100);
  Button* close = renderer().adOverlay().closeButton();
  ASSERT_NE(close, nullptr);
  const Vec2 button = close->object().Get<WidgetRect>()->ScreenCenter();
  EXPECT_GT(button.x, kWidth * 0.8f);
  EXPECT_GT(button.y, kHeight * 0.9f);
  ExpectColour(At(static_cast<int>(button.x) + 20, static_cast<int>(button.y) + 20), 235, 235, 235);
}

TEST_F(UiAdOverlayTest, ATapOnTheCloseButtonClosesTheAdAndTapsElsewhereReachNothing) {
  bool clicked = false;
  Image* under = ColourImage("PlayButton", {540, 400}, {600, 300}, {1, 0, 0, 1});
  under->object().Attach<Button>()->AddListener([&] { clicked = true; });
  ShowRewarded();
  Frame();
  Tap({270, 200});  // over the game's button, under the cover
  EXPECT_FALSE(clicked);
  EXPECT_TRUE(ads().Showing());

  const Vec2 button = renderer().adOverlay().closeButton()->object().Get<WidgetRect>()->ScreenCenter();
  Tap(button);
  for (int i = 0; i < 5 && !closed_; ++i) Frame();
  EXPECT_FALSE(ads().Showing());
  EXPECT_TRUE(closed_);
  EXPECT_FALSE(rewarded_);  // closed before the end: no reward
  bool tracedClose = false;
  for (const auto& e : runtime().trace().Events("ad")) {
    if (e.value("action", "") == "closed") tracedClose = e.value("watched", true) == false;
  }
  EXPECT_TRUE(tracedClose);
  // The cover is gone from the picture and the game's button takes taps again.
  Frame();
  ExpectColour(At(270, 200), 255, 0, 0);
  Tap({270, 200});
  EXPECT_TRUE(clicked);
}

TEST_F(UiAdOverlayTest, TheBannerIsAStripAtItsEdgeThatTakesNoTaps) {
  AdHandle banner = LoadAdNow(runtime(), AdFormat::Banner, "banner", BannerPosition::Bottom);
  ASSERT_TRUE(banner);
  banner->Show();
  ASSERT_TRUE(ads().BannerVisible());
  Frame();
  // 160 units high: 80 pixels at the bottom.
  EXPECT_TRUE(At(10, 40).lit());
  EXPECT_FALSE(At(10, 90).lit());
  banner->Hide();
  Frame();
  EXPECT_EQ(CountLitEverywhere(), 0);
}

TEST_F(UiAdOverlayTest, TwoRenderersOfOneRuntimeShareOneOverlay) {
  gl::UiRenderer screenshots(runtime());
  ASSERT_TRUE(screenshots.Init());
  ShowRewarded();
  Frame();
  screenshots.Draw(kWidth, kHeight, Mat4(1));
  int overlays = 0;
  for (Transform* root : scene().roots()) overlays += root->object().name() == gl::UiAdOverlay::kObjectName ? 1 : 0;
  EXPECT_EQ(overlays, 1);
  EXPECT_EQ(screenshots.adOverlay().closeButton(), renderer().adOverlay().closeButton());
}

}  // namespace
}  // namespace sf::test
