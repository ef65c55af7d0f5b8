// Canvas scaling to the screen, conversions between pixels and canvas units, and canvas order.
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
