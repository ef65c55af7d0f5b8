// Pointer dispatch: which widget a press goes to, what counts as a click, and what swallows one.
#include <gtest/gtest.h>

#include "engine/core/Trace.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace sf {
namespace {

struct PointerFixture : test::UiFixture {
  int clicks = 0;
  Button* button = nullptr;
  void SetUp() override {
    button = MakeButton("Play", {540, 960}, {200, 100});
    button->AddListener([this] { ++clicks; });
  }
};

TEST_F(PointerFixture, DownAndUpOverTheButtonClicksItOnce) {
  script.PointerDown(540, 960);
  runtime.RunFrame();
  EXPECT_EQ(clicks, 0);  // a press alone is not a click
  EXPECT_TRUE(button->pressed());
  script.PointerMove(600, 980).Then().PointerUp();
  runtime.RunFrames(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->pressed());
}

TEST_F(PointerFixture, ATapWithinOneFrameClicks) {
  script.PointerDown(540, 960).PointerUp();
  runtime.RunFrame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, ReleasingAwayFromTheButtonDoesNotClick) {
  script.Drag({540, 960}, {900, 300}, 5);
  runtime.RunFrames(10);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, PressingElsewhereAndReleasingOverTheButtonDoesNotClick) {
  script.Drag({100, 100}, {540, 960}, 5);
  runtime.RunFrames(10);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, PressingOnTheLabelClicksTheButtonItBelongsTo) {
  SceneObject& label = Widget("Label", {100, 50}, {120, 40}, &button->transform());
  label.Attach<Image>();  // a raycast target, but a child of the button: the press bubbles up
  EXPECT_EQ(runtime.ui().WidgetAt({540, 960}), &label);
  EXPECT_EQ(runtime.ui().PointerWidgetAt({540, 960}), button);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, CancelledPointerDoesNotClick) {
  script.PointerDown(540, 960).Then().Cancel();
  runtime.RunFrames(3);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, TopmostWidgetWins) {
  int laterClicks = 0;
  Button* later = MakeButton("Later", {600, 960}, {200, 100});  // overlaps, drawn after: on top
  later->AddListener([&] { ++laterClicks; });
  Tap({600, 960});
  EXPECT_EQ(laterClicks, 1);
  EXPECT_EQ(clicks, 0);
  Tap({460, 960});  // only the first button there
  EXPECT_EQ(clicks, 1);

  // Moving the first button to the end of its siblings puts it on top.
  button->transform().MoveToLast();
  Tap({600, 960});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(laterClicks, 1);
}

TEST_F(PointerFixture, HigherCanvasWinsOverHierarchyOrder) {
  SceneObject& popupRoot = scene.CreateObject("Popup");
  popupRoot.Attach<Canvas>()->SetSortOrder(5);
  int popupClicks = 0;
  Button* popupButton = MakeButton("Ok", {540, 960}, {100, 100}, &popupRoot.transform());
  popupButton->AddListener([&] { ++popupClicks; });
  // The popup canvas is later in the hierarchy, yet a higher sort order puts ours on top.
  canvas->SetSortOrder(10);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  canvas->SetSortOrder(0);
  Tap({540, 960});
  EXPECT_EQ(popupClicks, 1);
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, RaycastImageOverTheButtonSwallowsTheClick) {
  SceneObject& cover = Widget("Cover", {540, 960}, {400, 400});
  Image* image = cover.Attach<Image>();
  image->SetAlpha(0);  // invisible still catches
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(runtime.ui().WidgetAt({540, 960}), &cover);

  image->SetTakesPointer(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, LabelLaidOverTheButtonDoesNotSwallowTheClick) {
  SceneObject& caption = Widget("Caption", {540, 960}, {400, 400});
  caption.Attach<Text>()->SetText("Play");  // texts are not raycast targets by default
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
  caption.Get<Text>()->SetTakesPointer(true);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, InputBlockerSwallowsEverythingUnderItAndHearsTaps) {
  SceneObject& blockerObject = scene.CreateObject("Blocker", &canvasObject.transform());
  auto* blocker = blockerObject.Attach<InputBlocker>();
  int taps = 0;
  blocker->AddListener([&] { ++taps; });
  Tap({540, 960});
  Tap({5, 5});  // anywhere on the screen, no rectangle needed
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(taps, 2);

  // Something drawn over the blocker still gets the pointer.
  int overClicks = 0;
  MakeButton("Over", {100, 100}, {50, 50})->AddListener([&] { ++overClicks; });
  Tap({100, 100});
  EXPECT_EQ(overClicks, 1);

  blockerObject.SetShown(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, NonInteractableButtonOnTopSwallowsTheClick) {
  int coverClicks = 0;
  Button* cover = MakeButton("Disabled", {540, 960}, {300, 300});
  cover->AddListener([&] { ++coverClicks; });
  cover->SetInteractable(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(coverClicks, 0);
  cover->Click();  // code cannot click it either
  EXPECT_EQ(coverClicks, 0);
}

TEST_F(PointerFixture, HiddenWidgetsAreIgnored) {
  SceneObject& cover = Widget("Cover", {540, 960}, {400, 400});
  Image* image = cover.Attach<Image>();

  cover.SetShown(false);  // a hidden object
  Tap({540, 960});
  EXPECT_EQ(clicks, 1);

  cover.SetShown(true);
  image->SetEnabled(false);  // a disabled image
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);

  button->object().SetShown(false);  // the button itself hidden: nothing there
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(runtime.ui().WidgetAt({540, 960}), nullptr);
  button->Click();
  EXPECT_EQ(clicks, 2);  // not live: not even from code
}

TEST_F(PointerFixture, WidgetsUnderAHiddenParentOrScaledToZeroAreIgnored) {
  SceneObject& panel = Widget("Panel", {540, 960}, {1080, 1920});
  int panelClicks = 0;
  MakeButton("Inner", {540, 960}, {100, 100}, &panel.transform())->AddListener([&] { ++panelClicks; });
  panel.transform().SetLocalScale(Vec3(0));  // a popup shrunk away
  Tap({540, 960});
  EXPECT_EQ(panelClicks, 0);
  EXPECT_EQ(clicks, 1);
  panel.transform().SetLocalScale(Vec3(1));
  Tap({540, 960});
  EXPECT_EQ(panelClicks, 1);
  panel.SetShown(false);
  Tap({540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(PointerFixture, ButtonHiddenBetweenDownAndUpIsNotClicked) {
  script.PointerDown(540, 960);
  runtime.RunFrame();
  button->object().SetShown(false);
  script.PointerUp();
  runtime.RunFrame();
  button->object().SetShown(true);
  runtime.RunFrame();
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, ButtonDestroyedByItsOwnClickIsSafe) {
  button->AddListener([this] { scene.Destroy(&button->object()); });
  Tap({540, 960});
  runtime.RunFrame();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(runtime.ui().WidgetAt({540, 960}), nullptr);
  Tap({540, 960});
}

TEST_F(PointerFixture, ListenersCanBeRemoved) {
  int other = 0;
  const int id = button->AddListener([&] { ++other; });
  button->RemoveListener(id);
  button->Click();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(other, 0);
  button->RemoveAllListeners();
  button->Click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerFixture, PointerOverWidgetFollowsThePressedPointer) {
  script.PointerDown(540, 960);
  runtime.RunFrame();
  EXPECT_TRUE(runtime.ui().IsPointerOverWidget());
  script.PointerMove(100, 100);
  runtime.RunFrame();
  EXPECT_FALSE(runtime.ui().IsPointerOverWidget());
  script.PointerUp();
  runtime.RunFrames(2);
  EXPECT_FALSE(runtime.ui().IsPointerOverWidget());
}

TEST_F(PointerFixture, ClicksAreTraced) {
  Tap({540, 960});
  const auto lines = runtime.trace().Events("click");
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["kind"], "button");
  EXPECT_EQ(lines[0]["widget"], "Canvas/Play");
}

TEST_F(PointerFixture, ClicksLandWhereTheWidgetIsOnAnyScreen) {
  runtime.screen().SetSize(720, 1560);  // narrower and relatively taller than the reference
  const Vec2 center = button->object().Get<WidgetRect>()->ScreenCenter();
  EXPECT_NEAR(center.x, 360, 1e-3f);
  Tap(center);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace sf
