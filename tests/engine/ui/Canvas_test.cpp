// Canvas scaling to the screen (by width, by height, or fitting the whole reference), the safe area
// of tall screens, conversions between pixels and canvas units, and canvas order.
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

namespace sf {
namespace {

using test::UiFixture;

struct ScaleCase {
  int width, height;
  float match;
  float scale;
  Vec2 size;  // canvas units
};

class CanvasScaling : public UiFixture, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(CanvasScaling, ScalesTheReferenceCanvasToTheScreen) {
  const ScaleCase& c = GetParam();
  runtime.screen().SetSize(c.width, c.height);
  canvas->SetHeightMatch(c.match);
  EXPECT_NEAR(canvas->pixelsPerUnit(), c.scale, 1e-4f);
  EXPECT_NEAR(canvas->size().x, c.size.x, 0.05f);
  EXPECT_NEAR(canvas->size().y, c.size.y, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Table, CanvasScaling,
                         ::testing::Values(ScaleCase{1080, 1920, 0, 1, {1080, 1920}},     // the reference phone
                                           ScaleCase{540, 960, 0, 0.5f, {1080, 1920}},    // same shape, half the pixels
                                           ScaleCase{1080, 2400, 0, 1, {1080, 2400}},     // taller: more height
                                           ScaleCase{1080, 2400, 1, 1.25f, {864, 1920}},  // taller, keep height
                                           ScaleCase{2160, 960, 0.5f, 1, {2160, 960}},    // log blend cancels out
                                           ScaleCase{720, 1280, 0.5f, 2.0f / 3, {1080, 1920}},
                                           ScaleCase{1440, 2560, 0.25f, 4.0f / 3, {1080, 1920}}));

struct FitCase {
  int width, height;
  Vec2 size;         // canvas units
  float safeTop;     // units the safe area leaves at the top (of 120)
  float safeBottom;  // and at the bottom (of 80)
};

class CanvasFit : public UiFixture, public ::testing::WithParamInterface<FitCase> {};

TEST_P(CanvasFit, TheWholeReferenceFitsAndTallScreensKeepTheirEdgesFree) {
  const FitCase& c = GetParam();
  runtime.screen().SetSize(c.width, c.height);
  canvas->SetFitReference(true);
  canvas->SetHeightMatch(0.7f);  // unused while fitting
  canvas->SetSafeInsets(120, 80);
  EXPECT_NEAR(canvas->size().x, c.size.x, 0.5f);
  EXPECT_NEAR(canvas->size().y, c.size.y, 0.5f);
  EXPECT_GE(canvas->size().x, Canvas::kReferenceWidth - 0.01f);
  EXPECT_GE(canvas->size().y, Canvas::kReferenceHeight - 0.01f);
  const Rect whole = canvas->rect(), safe = canvas->safeRect();
  EXPECT_NEAR(whole.max.y - safe.max.y, c.safeTop, 0.5f);
  EXPECT_NEAR(safe.min.y - whole.min.y, c.safeBottom, 0.5f);
  EXPECT_EQ(safe.min.x, whole.min.x);
  EXPECT_EQ(safe.max.x, whole.max.x);
}

INSTANTIATE_TEST_SUITE_P(Phones, CanvasFit,
                         ::testing::Values(FitCase{1080, 1920, {1080, 1920}, 0, 0},     // 9:16: nothing to keep free
                                           FitCase{1080, 2340, {1080, 2340}, 120, 80},  // 9:19.5: all of it
                                           FitCase{1080, 2520, {1080, 2520}, 120, 80},
                                           FitCase{1080, 2130, {1080, 2130}, 60, 40},  // halfway there
                                           FitCase{1536, 2048, {1440, 1920}, 0, 0},    // 3:4 matches height
                                           FitCase{540, 1170, {1080, 2340}, 120, 80}));

TEST_F(UiFixture, AWidgetInTheSafeAreaStaysClearOfATallScreensEdges) {
  runtime.screen().SetSize(1080, 2340);
  canvas->SetFitReference(true);
  canvas->SetSafeInsets(120, 80);
  auto pinned = [&](const std::string& name, float anchorY, float offsetY, bool safe) {
    auto* rt = scene.CreateObject(name, &canvasObject.transform()).Attach<WidgetRect>();
    rt->SetAnchors({0.5f, anchorY}, {0.5f, anchorY});
    rt->SetPivot({0.5f, anchorY});
    rt->SetSize({200, 100});
    rt->SetOffset({0, offsetY});
    rt->SetInSafeArea(safe);
    return rt;
  };
  EXPECT_NEAR(pinned("top", 1, -20, true)->canvasRect().max.y, 2340 - 120 - 20, 0.01f);
  EXPECT_NEAR(pinned("bottom", 0, 20, true)->canvasRect().min.y, 80 + 20, 0.01f);
  EXPECT_NEAR(pinned("plain", 1, -20, false)->canvasRect().max.y, 2340 - 20, 0.01f);
  // Inside a parent well clear of the edges the safe area changes nothing.
  auto* panel = pinned("panel", 0.5f, 0, false);
  auto* inner = scene.CreateObject("inner", &panel->transform()).Attach<WidgetRect>();
  inner->SetAnchors({0.5f, 1}, {0.5f, 1});
  inner->SetPivot({0.5f, 1});
  inner->SetSize({50, 20});
  inner->SetInSafeArea(true);
  EXPECT_NEAR(inner->canvasRect().max.y, panel->canvasRect().max.y, 0.01f);
}

TEST_F(UiFixture, MatchIsClampedToItsRange) {
  canvas->SetHeightMatch(3);
  EXPECT_EQ(canvas->heightMatch(), 1);
  canvas->SetHeightMatch(-1);
  EXPECT_EQ(canvas->heightMatch(), 0);
  canvas->SetHeightMatch(std::nanf(""));
  EXPECT_EQ(canvas->heightMatch(), 0);
}

TEST_F(UiFixture, ScreenPixelsAndCanvasUnitsConvertBothWays) {
  runtime.screen().SetSize(540, 960);
  EXPECT_EQ(canvas->ScreenToCanvas({270, 480}), Vec2(540, 960));
  EXPECT_EQ(canvas->CanvasToScreen({1080, 1920}), Vec2(540, 960));
  EXPECT_EQ(canvas->ScreenToLocal({270, 480}), Vec2(0, 0));  // the canvas object's origin is its centre
  EXPECT_EQ(canvas->LocalToScreen({-540, -960}), Vec2(0, 0));

  // A widget keeps its canvas-unit layout; on the half-size screen it covers half the pixels.
  auto* rt = Widget("w", {540, 960}, {200, 100}).Get<WidgetRect>();
  const Rect px = rt->screenRect();
  EXPECT_NEAR(px.min.x, 220, 1e-3f);
  EXPECT_NEAR(px.max.y, 505, 1e-3f);
  EXPECT_EQ(rt->ScreenCenter(), Vec2(270, 480));
  EXPECT_TRUE(rt->ContainsScreenPoint({225, 460}));
  EXPECT_FALSE(rt->ContainsScreenPoint({215, 460}));
}

TEST_F(UiFixture, CanvasesAreOrderedBySortOrderThenHierarchy) {
  SceneObject& overlay = scene.CreateObject("Overlay");
  auto* top = overlay.Attach<Canvas>();
  top->SetSortOrder(10);
  SceneObject& late = scene.CreateObject("Late");
  auto* lateCanvas = late.Attach<Canvas>();  // same order as `canvas`, later in the hierarchy
  SceneObject& nested = scene.CreateObject("Nested", &late.transform());
  nested.Attach<Canvas>()->SetSortOrder(100);  // part of Late's tree: not a root

  EXPECT_EQ(runtime.ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{canvas, lateCanvas, top}));
  late.transform().MoveToFirst();
  EXPECT_EQ(runtime.ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{lateCanvas, canvas, top}));
  overlay.SetShown(false);
  EXPECT_EQ(runtime.ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{lateCanvas, canvas}));
  scene.Destroy(&late);
  runtime.RunFrame();
  EXPECT_EQ(runtime.ui().CanvasesInDrawOrder(), (std::vector<Canvas*>{canvas}));
}

}  // namespace
}  // namespace sf
