// Anchored layout: rectangles from anchors, pivots and sizes, inside the canvas and inside other
// widgets, and how the layout meets the Transform.
#include "engine/ui/WidgetRect.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

using test::UiFixture;

// Sets anchors, pivots, offsets and sizes on widgets and compares the resulting rectangles, edge
// by edge and within a thousandth of a unit, with values worked out by hand. A table covers single
// widgets in the canvas; the other tests cover nesting, scaling, later changes, screen size and
// the link with the Transform. None of them runs a frame, so reading a rectangle or a position
// must itself bring the layout up to date, parents included.
void ExpectRect(const Rect& r, Vec2 min, Vec2 max, const std::string& what) {
  EXPECT_NEAR(r.min.x, min.x, 1e-3f) << what;
  EXPECT_NEAR(r.min.y, min.y, 1e-3f) << what;
  EXPECT_NEAR(r.max.x, max.x, 1e-3f) << what;
  EXPECT_NEAR(r.max.y, max.y, 1e-3f) << what;
}

struct LayoutCase {
  const char* name;
  // The anchors mark out a span of the parent, and the size is added to that span. The pivot point
  // lies at the pivot's fraction of the span, moved by the offset, and the rectangle is placed
  // around it by the same fraction of its own size.
  Vec2 anchorMin, anchorMax, pivot, offset, size;
  Vec2 min, max;  // expected, canvas units from the lower-left corner
};

// UiFixture already derives from testing::Test, so only the parameter interface is added; deriving
// from TestWithParam would bring in a second Test base.
class AnchoredLayout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(AnchoredLayout, PlacesTheRectangleInTheCanvas) {
  const LayoutCase& c = GetParam();
  SceneObject& o = scene.CreateObject("w", &canvasObject.transform());
  auto* rt = o.Attach<WidgetRect>();
  rt->SetAnchors(c.anchorMin, c.anchorMax);
  rt->SetPivot(c.pivot);
  rt->SetOffset(c.offset);
  rt->SetSize(c.size);
  ExpectRect(rt->canvasRect(), c.min, c.max, c.name);
  // The default screen is the reference one: pixels are canvas units.
  ExpectRect(rt->screenRect(), c.min, c.max, c.name);
}

// Take "stretched with margins": the span is 1080 by 1920 and the size (-40, -100) makes it 1040
// by 1820. Centred on (540, 960), that runs from (20, 50) to (1060, 1870). In "off-centre pivot in
// a band" the span is 540 by 0 and the pivot (1, 0) sits at (540, 960), so the 540 by 40 rectangle
// extends left and up from there.
INSTANTIATE_TEST_SUITE_P(
    Table, AnchoredLayout,
    ::testing::Values(
        LayoutCase{"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {440, 910}, {640, 1010}},
        LayoutCase{"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {10, 20}, {110, 70}},
        LayoutCase{"upper-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {970, 1850}, {1070, 1900}},
        LayoutCase{"stretched full", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0}, {1080, 1920}},
        LayoutCase{"stretched with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-40, -100}, {20, 50}, {1060, 1870}},
        LayoutCase{"top bar", {0, 1}, {1, 1}, {.5f, 1}, {0, -30}, {0, 200}, {0, 1690}, {1080, 1890}},
        LayoutCase{
            "pivot on the left edge", {.5f, .5f}, {.5f, .5f}, {0, .5f}, {0, 0}, {100, 100}, {540, 910}, {640, 1010}},
        LayoutCase{"half-width band", {.25f, .5f}, {.75f, .5f}, {.5f, .5f}, {0, 0}, {0, 80}, {270, 920}, {810, 1000}},
        LayoutCase{"off-centre pivot in a band", {0, .5f}, {.5f, .5f}, {1, 0}, {0, 0}, {0, 40}, {0, 960}, {540, 1000}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) {
      std::string n = param.param.name;
      // GoogleTest accepts only letters, digits and underscores in these names, and they must be
      // unique, so "lower-left corner" becomes "lower_left_corner". The cast is there because
      // isalnum is undefined for negative char values.
      for (char& ch : n) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return n;
    });

TEST_F(UiFixture, ChildLaysOutInsideItsParentWidget) {
  SceneObject& panel = Widget("panel", {540, 960}, {200, 100});
  SceneObject& inner = scene.CreateObject("inner", &panel.transform());
  auto* rt = inner.Attach<WidgetRect>();
  rt->SetAnchors(Vec2(0), Vec2(1));
  // The panel covers (440, 910) to (640, 1010). A size of -20 on a full stretch takes 10 off each
  // side, as the pivot is central.
  rt->SetSize({-20, -20});
  ExpectRect(rt->canvasRect(), {450, 920}, {630, 1000}, "stretched in the panel");

  // The child follows when the parent moves or grows.
  panel.Get<WidgetRect>()->SetOffset({140, 60});
  // The panel now covers (0, 0) to (280, 120), and the child keeps its margin of 10 without being
  // touched itself.
  panel.Get<WidgetRect>()->SetSize({280, 120});
  ExpectRect(rt->canvasRect(), {10, 10}, {270, 110}, "after the panel moved and grew");
}

TEST_F(UiFixture, DeepNestingLaysOutEveryLevel) {
  // Forty panels, each 2 units in from its parent on every side.
  Transform* parent = &canvasObject.transform();
  WidgetRect* innermost = nullptr;
  for (int i = 0; i < 40; ++i) {
    SceneObject& o = scene.CreateObject("level" + std::to_string(i), parent);
    innermost = o.Attach<WidgetRect>();
    innermost->SetAnchors(Vec2(0), Vec2(1));
    // -4 in each direction is 2 per side, so forty levels add up to 80 from each canvas edge.
    innermost->SetSize({-4, -4});
    parent = &o.transform();
  }
  ExpectRect(innermost->canvasRect(), {80, 80}, {1000, 1840}, "innermost panel");
  // Only the canvas changes, yet the new height has to pass down through all forty levels before
  // the innermost top edge moves from 1840 to 1920.
  runtime.screen().SetSize(1080, 2000);
  ExpectRect(innermost->canvasRect(), {80, 80}, {1000, 1920}, "after the screen grew");
}

TEST_F(UiFixture, LocalScaleScalesAboutThePivotAndCarriesToChildren) {
  SceneObject& panel = Widget("panel", {540, 960}, {200, 100});
  SceneObject& child = Widget("child", {0, 0}, {20, 20}, &panel.transform());  // panel's lower-left
  // The pivot (540, 960) stays put while 200 by 100 doubles to 400 by 200. The child is centred on
  // the panel's lower-left corner, now (340, 860), and its 20 by 20 doubles to 40 by 40.
  panel.transform().SetLocalScale({2, 2, 1});
  ExpectRect(panel.Get<WidgetRect>()->canvasRect(), {340, 860}, {740, 1060}, "scaled panel");
  ExpectRect(child.Get<WidgetRect>()->canvasRect(), {320, 840}, {360, 880}, "child of a scaled panel");
}

TEST_F(UiFixture, ChangingAnchorsKeepsTheAnchoredPosition) {
  auto* rt = Widget("w", {100, 100}, {50, 50}).Get<WidgetRect>();
  (void)rt->canvasRect();  // laid out once, so the change below is a change of a placed widget
  // The offset (100, 100) is kept and now counts from the corner (1080, 1920), so the centre moves
  // to (1180, 2020). The rectangle may lie outside the canvas; nothing clamps it.
  rt->SetAnchors({1, 1}, {1, 1});
  EXPECT_NEAR(rt->offset().x, 100, 1e-3f);
  ExpectRect(rt->canvasRect(), {1155, 1995}, {1205, 2045}, "re-anchored to the upper-right corner");
}

TEST_F(UiFixture, MovingTheTransformBecomesTheNewAnchoredPosition) {
  auto* rt = Widget("w", {100, 100}, {50, 50}).Get<WidgetRect>();
  (void)rt->canvasRect();
  // A position tween writes the Transform; the layout takes it in rather than undoing it.
  const Vec3 local = rt->transform().localPosition();
  // The shift is relative to the current local position, so the test does not depend on where the
  // parent's origin lies.
  rt->transform().SetLocalPosition(local + Vec3(30, -10, 0));
  EXPECT_NEAR(rt->offset().x, 130, 1e-3f);
  EXPECT_NEAR(rt->offset().y, 90, 1e-3f);
  ExpectRect(rt->canvasRect(), {105, 65}, {155, 115}, "after the transform moved");
}

TEST_F(UiFixture, WorldPositionsOfWidgetsShareTheCanvasSpace) {
  // Widgets under different parents agree on where they are, so a world-position tween from one
  // to the other lands on its target.
  SceneObject& left = Widget("left", {200, 300}, {100, 100});
  SceneObject& right = Widget("right", {900, 1500}, {100, 100});
  SceneObject& icon = Widget("icon", {50, 50}, {10, 10}, &left.transform());
  SceneObject& target = Widget("target", {50, 50}, {10, 10}, &right.transform());
  // Both icons sit at the same offset in panels of equal size, so the difference is that between
  // the panels: 900 - 200 and 1500 - 300. No rectangle was read before, so position() must lay the
  // widgets out too.
  const Vec3 delta = target.transform().position() - icon.transform().position();
  EXPECT_NEAR(delta.x, 700, 1e-3f);
  EXPECT_NEAR(delta.y, 1200, 1e-3f);
}

TEST_F(UiFixture, TopAnchoredWidgetFollowsTheTopOfATallerScreen) {
  SceneObject& o = scene.CreateObject("bar", &canvasObject.transform());
  auto* rt = o.Attach<WidgetRect>();
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetSize({0, 100});
  ExpectRect(rt->canvasRect(), {0, 1820}, {1080, 1920}, "reference screen");
  runtime.screen().SetSize(1080, 2400);
  ExpectRect(rt->canvasRect(), {0, 2300}, {1080, 2400}, "taller screen");
  // The width is still 1080, so one canvas unit is still one pixel and both rectangles agree.
  ExpectRect(rt->screenRect(), {0, 2300}, {1080, 2400}, "taller screen, pixels");
}

TEST_F(UiFixture, SetSizeGivesTheRectangleThatSize) {
  SceneObject& o = scene.CreateObject("w", &canvasObject.transform());
  auto* rt = o.Attach<WidgetRect>();
  rt->SetAnchors({0, 0}, {0.5f, 1});
  // The anchor span is 540 by 1920, and SetSize would add to it. SetWholeSize takes the final
  // measure instead, here the same as a size of (-240, -1520).
  rt->SetWholeSize({300, 400});
  EXPECT_NEAR(rt->wholeSize().x, 300, 1e-3f);
  EXPECT_NEAR(rt->wholeSize().y, 400, 1e-3f);
}

TEST_F(UiFixture, ScreenToLocalIsEmptyForAWidgetSquashedFlat) {
  SceneObject& o = Widget("w", {540, 960}, {100, 100});
  o.transform().SetLocalScale(Vec3(0));
  // A scale of zero cannot be inverted, so there is no local point to return, not even for the
  // widget's own centre.
  EXPECT_FALSE(o.Get<WidgetRect>()->ScreenToLocal({540, 960}).has_value());
  EXPECT_FALSE(o.Get<WidgetRect>()->ContainsScreenPoint({540, 960}));
}

TEST(RectTransformWithoutCanvas, LaysOutInTheReferenceRectangle) {
  test::TempFolder folder{"nocanvas"};
  // The fixture would create a canvas, so this test builds its own runtime. The folder is declared
  // first and therefore outlives it.
  Runtime runtime{test::TempRuntimeOptions(folder)};
  SceneObject& o = runtime.scene().CreateObject("w");
  auto* rt = o.Attach<WidgetRect>();
  rt->SetAnchors({0, 0}, {1, 0});
  rt->SetPivot({0.5f, 0});
  rt->SetSize({0, 100});
  ExpectRect(rt->canvasRect(), {0, 0}, {1080, 100}, "bottom bar with no canvas");
  EXPECT_EQ(rt->canvas(), nullptr);
  // Layout falls back to 1080 by 1920 units, but without a canvas there is no mapping to pixels
  // and the screen rectangle stays empty.
  EXPECT_EQ(rt->screenRect(), Rect{});
}

}  // namespace
}  // namespace sf
