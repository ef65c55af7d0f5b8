// Images on a screen canvas: colour over the widget's rectangle, fills, opacity, draw order, the
// looks of pressed and disabled buttons, and the canvas scaling to the screen.
#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/render/gl/UiPainter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/render/gl/UiRenderFixture.h"

namespace sf::test {
namespace {

using UiImageDrawing = UiRenderFixture;

// Each case is checked twice: sampled points fix where the edges lie, and a count over the whole
// picture catches stray pixels the samples miss. Sizes are in canvas units, halved to pixels, so
// the 200 by 100 image should light 100 by 50 pixels.
TEST_F(UiImageDrawing, PaintsItsColourOverItsRectangleAndNothingBeyond) {
  struct Case {
    Vec2 centre, size;
    Color color;
    int r, g, b;
  };
  // Expected channels are the colour times 255, so 0.2 gives 51 and 0.4 gives 102.
  const Case cases[] = {
      {{200, 300}, {200, 100}, {1, 0, 0, 1}, 255, 0, 0},
      {{800, 1500}, {120, 300}, {0, 1, 0, 1}, 0, 255, 0},
      {{540, 960}, {60, 60}, {0.2f, 0.4f, 1, 1}, 51, 102, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "image at " << c.centre.x << "," << c.centre.y);
    Image* image = ColourImage("Image", c.centre, c.size, c.color);
    Draw();
    const Vec2 lo = c.centre - c.size * 0.5f, hi = c.centre + c.size * 0.5f;
    const float in = 4, out = 4;  // canvas units: two pixels inside and outside each edge
    for (Vec2 p : {lo + Vec2(in), hi - Vec2(in), Vec2(lo.x + in, hi.y - in), Vec2(hi.x - in, lo.y + in), c.centre}) {
      ExpectColour(AtCanvas(p), c.r, c.g, c.b);
    }
    for (Vec2 p : {lo - Vec2(out), hi + Vec2(out), Vec2(lo.x - out, c.centre.y), Vec2(c.centre.x, hi.y + out)}) {
      EXPECT_FALSE(AtCanvas(p).lit()) << p.x << "," << p.y;
    }
    const int area = static_cast<int>(c.size.x * kScale) * static_cast<int>(c.size.y * kScale);
    // The tolerance is a ring one pixel wide around the rectangle. For 200 by 100 units the area
    // is 5000 and the slack 304: a perimeter of 300 plus four corners.
    EXPECT_NEAR(CountLitEverywhere(), area, (c.size.x + c.size.y) * kScale * 2 + 4);
    // Hidden images stay in the scene but draw nothing, so the next case counts its own pixels
    // only.
    image->object().SetShown(false);
  }
}

TEST_F(UiImageDrawing, AFillShowsOnlyItsShareInItsDirection) {
  struct Case {
    FillDirection direction;
    Vec2 shown, hidden;  // normalised points of the rectangle
  };
  // Points run from the lower-left corner, so a y of 0.75 is in the upper half. With None the fill
  // amount has no effect and nothing is hidden; the negative point marks that there is none to
  // check.
  const Case cases[] = {
      {FillDirection::LeftToRight, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {FillDirection::RightToLeft, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {FillDirection::BottomToTop, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {FillDirection::TopToBottom, {0.5f, 0.75f}, {0.5f, 0.25f}},
      // Clockwise from twelve o'clock: half a turn is the right half.
      {FillDirection::Radial, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {FillDirection::None, {0.75f, 0.5f}, {-1, -1}},
  };
  const Vec2 lo(340, 760), size(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.direction));
    Image* image = ColourImage("Fill", lo + size * 0.5f, size, {1, 1, 1, 1});
    image->SetFillDirection(c.direction);
    image->SetFill(0.5f);
    Draw();
    EXPECT_TRUE(AtCanvas(lo + size * c.shown).lit());
    if (c.hidden.x >= 0) {
      EXPECT_FALSE(AtCanvas(lo + size * c.hidden).lit());
    }
    // The square is 200 by 200 pixels, 40000 in all, so a half fill expects 20000 with 800 to
    // spare, or four pixel columns.
    const int whole = static_cast<int>(size.x * kScale * size.y * kScale);
    const int expected = c.direction == FillDirection::None ? whole : whole / 2;
    EXPECT_NEAR(CountLitEverywhere(), expected, whole / 50);
    image->object().SetShown(false);
  }
}

TEST_F(UiImageDrawing, ARadialFillSweepsClockwiseFromTwelve) {
  struct Case {
    float amount;
    std::vector<Vec2> shown, hidden;  // normalised points of the rectangle
  };
  // Each point sits inside one quadrant. A quarter turn lights the upper right alone; three
  // quarters add the lower right, then the lower left. The amounts 0 and 1 check that an empty
  // dial draws nothing there and a full one does not wrap round to empty.
  const Case cases[] = {
      {0.25f, {{0.75f, 0.8f}}, {{0.75f, 0.2f}, {0.25f, 0.2f}, {0.25f, 0.8f}}},
      {0.75f, {{0.75f, 0.8f}, {0.75f, 0.2f}, {0.25f, 0.2f}}, {{0.25f, 0.8f}}},
      {0, {}, {{0.75f, 0.8f}, {0.25f, 0.2f}}},
      {1, {{0.75f, 0.8f}, {0.25f, 0.2f}, {0.25f, 0.8f}}, {}},
  };
  const Vec2 lo(340, 760), size(400, 400);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    Image* image = ColourImage("Dial", lo + size * 0.5f, size, {1, 1, 1, 1});
    image->SetFillDirection(FillDirection::Radial);
    image->SetFill(c.amount);
    Draw();
    for (Vec2 p : c.shown) EXPECT_TRUE(AtCanvas(lo + size * p).lit()) << p.x << "," << p.y;
    for (Vec2 p : c.hidden) EXPECT_FALSE(AtCanvas(lo + size * p).lit()) << p.x << "," << p.y;
    image->object().SetShown(false);
  }
}

TEST_F(UiImageDrawing, AlphaBlendsOverWhatIsBelow) {
  ColourImage("Below", {540, 960}, {400, 400}, {0, 0, 1, 1});
  ColourImage("Above", {540, 960}, {200, 200}, {1, 0, 0, 0.5f});
  Draw();
  // Half of red's 255 is 127.5, and the other half comes from the blue below. The second point, x
  // 380, is inside Below (340 to 740) but left of Above (440 to 640), so it stays pure blue.
  ExpectColour(AtCanvas({540, 960}), 128, 0, 127);
  ExpectColour(AtCanvas({380, 960}), 0, 0, 255);
}

TEST_F(UiImageDrawing, LaterSiblingsChildrenAndHigherCanvasesDrawOnTop) {
  Image* parent = ColourImage("Parent", {300, 300}, {200, 200}, {1, 0, 0, 1});
  // A child at its parent's centre: the child's anchors are in its parent's rectangle.
  ColourImage("Child", {100, 100}, {50, 50}, {0, 1, 0, 1}, &parent->transform());
  // Both are children of the same canvas, so creation order alone decides that Second covers
  // First.
  ColourImage("First", {700, 300}, {200, 200}, {1, 0, 0, 1});
  ColourImage("Second", {700, 300}, {100, 100}, {0, 0, 1, 1});
  // A second canvas made earlier in the hierarchy order but sorted higher covers the first.
  SceneObject& topObject = scene().CreateObject("Top");
  topObject.Attach<Canvas>()->SetSortOrder(5);
  ColourImage("Cover", {540, 1500}, {100, 100}, {1, 1, 0, 1}, &topObject.transform());
  // UnderCover is created after Cover and still has to lie beneath it, so the canvas sort order
  // must outrank creation order.
  ColourImage("UnderCover", {540, 1500}, {300, 300}, {0, 1, 1, 1});
  Draw();
  ExpectColour(AtCanvas({300, 300}), 0, 255, 0);
  ExpectColour(AtCanvas({220, 220}), 255, 0, 0);
  ExpectColour(AtCanvas({700, 300}), 0, 0, 255);
  ExpectColour(AtCanvas({620, 220}), 255, 0, 0);
  ExpectColour(AtCanvas({540, 1500}), 255, 255, 0);
  ExpectColour(AtCanvas({420, 1500}), 0, 255, 255);
}

// Three separate ways to draw nothing: a hidden object, a disabled component, and a shown, enabled
// image with zero alpha.
TEST_F(UiImageDrawing, HiddenObjectsAndDisabledImagesDrawNothing) {
  ColourImage("Hidden", {300, 300}, {200, 200}, {1, 0, 0, 1})->object().SetShown(false);
  ColourImage("Disabled", {700, 300}, {200, 200}, {1, 0, 0, 1})->SetEnabled(false);
  ColourImage("Clear", {540, 960}, {200, 200}, {1, 0, 0, 0});
  Draw();
  EXPECT_EQ(CountLitEverywhere(), 0);
}

TEST_F(UiImageDrawing, AButtonLooksPressedWhileHeldAndDimWhenNotInteractable) {
  using gl::UiPainter;
  Image* pressed = ColourImage("Pressed", {300, 960}, {200, 200}, {1, 1, 1, 1});
  pressed->object().Attach<Button>();
  Image* disabled = ColourImage("Disabled", {780, 960}, {200, 200}, {1, 1, 1, 1});
  disabled->object().Attach<Toggle>()->SetInteractable(false);
  Image* plain = ColourImage("Plain", {540, 400}, {200, 200}, {1, 1, 1, 1});
  plain->object().Attach<Button>();
  // The pointer takes screen pixels, hence the scaling. The frame must run before drawing so that
  // the button has received the press.
  runtime().input().UseScript().PointerDown(Vec2(300 * kScale, 960 * kScale));
  runtime().RunFrame();
  Draw();
  const int held = static_cast<int>(255 * UiPainter::kPressedTint.r + 0.5f);
  ExpectColour(AtCanvas({300, 960}), held, held, held);
  const float a = UiPainter::kDisabledTint.a;
  // The background is black, so blending by the tint's alpha just multiplies the colour by it.
  // Adding 0.5 rounds, since the cast truncates.
  const int dim = static_cast<int>(255 * UiPainter::kDisabledTint.r * a + 0.5f);
  ExpectColour(AtCanvas({780, 960}), dim, dim, dim);
  ExpectColour(AtCanvas({540, 400}), 255, 255, 255);
}

TEST_F(UiImageDrawing, TheCanvasScalesToTheScreenAndTheFramebuffer) {
  // A widget stretched over the canvas's right half follows the screen's shape.
  SceneObject& half = scene().CreateObject("Half", &canvasObject_->transform());
  auto* rt = half.Attach<WidgetRect>();
  rt->SetAnchors(Vec2(0.5f, 0), Vec2(1, 1));
  // With stretched anchors, a zero size leaves the widget exactly as large as its anchor span.
  rt->SetSize(Vec2(0));
  half.Attach<Image>()->SetColor({1, 0, 0, 1});
  Draw();
  EXPECT_NEAR(CountLitEverywhere(), kWidth * kHeight / 2, kHeight);
  EXPECT_TRUE(At(kWidth * 3 / 4, kHeight / 2).lit());
  EXPECT_FALSE(At(kWidth / 4, kHeight / 2).lit());
  // Drawn at half the resolution (a lowered rendering resolution), the same half is covered.
  renderer().Draw(kWidth / 2, kHeight / 2, Mat4(1));
  std::vector<unsigned char> small(static_cast<std::size_t>(kWidth / 2 * kHeight / 2 * 4));
  glReadPixels(0, 0, kWidth / 2, kHeight / 2, GL_RGBA, GL_UNSIGNED_BYTE, small.data());
  // Rows are 270 pixels wide here and the right half starts at 135. The fixture's Draw is
  // bypassed, so its clear does not run, but the full-size picture was black left of x 270; red at
  // x 202 must come from this smaller draw.
  auto redAt = [&](int x, int y) { return small[(static_cast<std::size_t>(y) * (kWidth / 2) + x) * 4] > 200; };
  EXPECT_TRUE(redAt(kWidth * 3 / 8, kHeight / 4));
  EXPECT_FALSE(redAt(kWidth / 8, kHeight / 4));
}

// The tiles differ only in position, so they must batch together. Each is 5 by 5 pixels with a gap
// of 5, and the last ends at 1045 of 1080 units, so none overlap or get clipped. The count allows
// one pixel of error per tile.
TEST_F(UiImageDrawing, PlainImagesShareOneDrawCall) {
  for (int i = 0; i < 50; ++i) {
    ColourImage("Tile", {60.0f + 20 * static_cast<float>(i), 960}, {10, 10}, {1, 1, 1, 1});
  }
  Draw();
  EXPECT_EQ(renderer().lastDrawCalls(), 1);
  EXPECT_NEAR(CountLitEverywhere(), 50 * 25, 50);
}

}  // namespace
}  // namespace sf::test
