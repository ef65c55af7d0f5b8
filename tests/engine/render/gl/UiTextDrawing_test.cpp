// Texts on a screen canvas: letters inside the text's rectangle and none outside, alignment,
// colours, inline sprites (the coin), and what a missing font does.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/render/gl/UiRenderFixture.h"

namespace sf::test {
namespace {

using UiTextDrawing = UiRenderFixture;

/// The lit pixels' bounds and mean x in the picture.
struct Ink {
  int count = 0;
  int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
  double meanX = 0;
};

Ink InkOf(int width, int height, auto&& at) {
  Ink ink;
  double sumX = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!at(x, y).lit()) continue;
      ++ink.count;
      sumX += x;
      ink.minX = std::min(ink.minX, x);
      ink.maxX = std::max(ink.maxX, x);
      ink.minY = std::min(ink.minY, y);
      ink.maxY = std::max(ink.maxY, y);
    }
  }
  if (ink.count) ink.meanX = sumX / ink.count;
  return ink;
}

class UiTextDrawingInk : public UiRenderFixture {
 protected:
  Ink DrawnInk() {
    return InkOf(kWidth, kHeight, [this](int x, int y) { return At(x, y); });
  }
};

TEST_F(UiTextDrawingInk, LettersFallInsideTheTextsRectangleOnly) {
  Label("Title", {540, 960}, {800, 200}, "LEVEL COMPLETE!", 72)->SetColor({1, 1, 1, 1});
  Draw();
  const Ink ink = DrawnInk();
  EXPECT_GT(ink.count, 800);
  // The rectangle in pixels: 400 × 100 about the centre of the 540 × 960 picture.
  EXPECT_GE(ink.minX, 270 - 200);
  EXPECT_LE(ink.maxX, 270 + 200);
  EXPECT_GE(ink.minY, 480 - 50);
  EXPECT_LE(ink.maxY, 480 + 50);
  // A line of capitals 72 units high stands about 26 pixels tall here.
  EXPECT_NEAR(ink.maxY - ink.minY, 26, 6);
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(UiTextDrawingInk, AlignmentPlacesTheLineInTheRectangle) {
  // Rectangle: x 70..470, y 430..530 pixels; the line is 36 pixels from ascent to descent, its
  // capitals about 23 of them, standing 9 above the bottom of the line.
  struct Case {
    TextAlignment alignment;
    int left, right, bottom, top;  // the ink's expected bounds, pixels (-1: not checked)
  };
  const Case cases[] = {
      {TextAlignment::Left, 70, -1, -1, -1},         {TextAlignment::Right, -1, 470, -1, -1},
      {TextAlignment::TopLeft, 70, -1, -1, 530 - 5}, {TextAlignment::BottomRight, -1, 470, 430 + 9, -1},
      {TextAlignment::Top, -1, -1, -1, 530 - 5},     {TextAlignment::Bottom, -1, -1, 430 + 9, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    Text* text = Label("Line", {540, 960}, {800, 200}, "ABCDE", 72);
    text->SetAlignment(c.alignment);
    Draw();
    const Ink ink = DrawnInk();
    ASSERT_GT(ink.count, 100);
    if (c.left >= 0) {
      EXPECT_NEAR(ink.minX, c.left, 4);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(ink.maxX, c.right, 4);
    }
    if (c.bottom >= 0) {
      EXPECT_NEAR(ink.minY, c.bottom, 4);
    }
    if (c.top >= 0) {
      EXPECT_NEAR(ink.maxY, c.top, 4);
    }
    text->object().SetShown(false);
  }
  Label("Centred", {540, 960}, {800, 200}, "ABCDE", 72);
  Draw();
  const Ink centred = DrawnInk();
  EXPECT_NEAR((centred.minX + centred.maxX) / 2.0, 270, 3);
  EXPECT_NEAR((centred.minY + centred.maxY) / 2.0, 480 + 4, 4);
}

TEST_F(UiTextDrawingInk, LongTextWrapsAtSpacesToStayInsideItsWidth) {
  Text* text = Label("Tip", {540, 960}, {400, 600}, "Drag left and right to steer", 60);
  Draw();
  const Ink ink = DrawnInk();
  EXPECT_GE(ink.minX, 270 - 100);
  EXPECT_LE(ink.maxX, 270 + 100);
  // Several lines: far taller than one line of 60 units (about 22 pixels).
  EXPECT_GT(ink.maxY - ink.minY, 45);
  text->SetText("Drag\nleft");
  Draw();
  const Ink two = DrawnInk();
  EXPECT_NEAR(two.maxY - two.minY, 52, 10);
}

TEST_F(UiTextDrawing, TextTakesItsColourAndMarkupColours) {
  Text* text = Label("Coloured", {540, 960}, {900, 200}, "<color=#00ff00>IIIII</color>", 120);
  text->SetColor({1, 0, 0, 1});
  Draw();
  int green = 0, red = 0;
  for (int y = 430; y < 530; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Pixel p = At(x, y);
      green += p.g > 200 && p.r < 30 ? 1 : 0;
      red += p.r > 200 && p.g < 30 ? 1 : 0;
    }
  }
  EXPECT_GT(green, 100);
  EXPECT_EQ(red, 0);
  text->SetText("IIIII");
  Draw();
  EXPECT_EQ(At(270, 480).g, 0);
}

TEST_F(UiTextDrawing, SpriteTwoDrawsTheCoinInline) {
  Text* text = Label("Reward", {540, 960}, {600, 200}, "<sprite=2>", 120);
  text->SetColor({1, 1, 1, 1});
  Draw();
  // The coin sprite's own colour (#ffc93c), not the text's white.
  int coin = 0, white = 0;
  for (int y = 380; y < 580; ++y) {
    for (int x = 120; x < 420; ++x) {
      Pixel p = At(x, y);
      coin += std::abs(p.r - 255) <= 2 && std::abs(p.g - 0xc9) <= 2 && std::abs(p.b - 0x3c) <= 2 ? 1 : 0;
      white += p.r > 250 && p.g > 250 && p.b > 250 ? 1 : 0;
    }
  }
  EXPECT_GT(coin, 200);
  EXPECT_EQ(white, 0);
  EXPECT_TRUE(problems().empty()) << problems().front();
}

TEST_F(UiTextDrawing, AnAmountAndTheCoinSitSideBySide) {
  Label("Amount", {540, 960}, {900, 200}, "+75 <sprite=2>", 120);
  Draw();
  // White digits on the left, the gold coin after them on the right.
  double whiteX = 0, coinX = 0;
  int whites = 0, coins = 0;
  for (int y = 380; y < 580; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      Pixel p = At(x, y);
      if (p.r > 250 && p.g > 250 && p.b > 250) whiteX += x, ++whites;
      if (p.r > 250 && std::abs(p.g - 0xc9) <= 2 && std::abs(p.b - 0x3c) <= 2) coinX += x, ++coins;
    }
  }
  ASSERT_GT(whites, 50);
  ASSERT_GT(coins, 50);
  EXPECT_LT(whiteX / whites, coinX / coins);
}

TEST_F(UiTextDrawing, AnUnknownSpriteIsWarnedOnceAndLeftOut) {
  Label("Odd", {540, 960}, {600, 200}, "<sprite=7>", 120);
  Draw();
  Draw();
  EXPECT_EQ(CountLitEverywhere(), 0);
  ASSERT_EQ(problems().size(), 1u);
  EXPECT_NE(problems()[0].find("sprite 7"), std::string::npos) << problems()[0];
}

class UiTextWithoutFont : public UiRenderFixture {
 protected:
  UiTextWithoutFont() { LeaveFontOut(); }
};

TEST_F(UiTextWithoutFont, TextIsSkippedWithOneErrorAndImagesStillDraw) {
  Label("Title", {540, 960}, {800, 200}, "SQUADFIRE", 72);
  ColourImage("Panel", {540, 300}, {100, 100}, {0, 0, 1, 1});
  Draw();
  Draw();
  EXPECT_EQ(CountLit(0, 300, kWidth, kHeight), 0);
  ExpectColour(AtCanvas({540, 300}), 0, 0, 255);
  int errors = 0;
  for (const auto& line : problems()) errors += line.find("Fonts/DejaVuSans-Bold") != std::string::npos ? 1 : 0;
  EXPECT_GE(errors, 1);
  // Reported when first needed, not on every frame.
  Draw();
  int after = 0;
  for (const auto& line : problems()) after += line.find("Fonts/DejaVuSans-Bold") != std::string::npos ? 1 : 0;
  EXPECT_EQ(after, errors);
}

TEST_F(UiTextWithoutFont, ABrokenFontFileIsAnErrorNotACrash) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  const std::string font = ShippedFontBytes();
  ASSERT_GT(font.size(), 4096u);
  const Case cases[] = {
      {"Fonts/Words", "this is not a font at all"},
      // A real font's header whose tables lie past the end of the file.
      {"Fonts/Truncated", font.substr(0, 2048)},
      {"Fonts/Empty", ""},
      // One byte changed in the outline header of one glyph (the en dash) of the shipped font.
      {"Fonts/OneByteChanged", font.substr(0, 19530) + '\x06' + font.substr(19531)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAsset(std::string(c.name) + ".ttf", c.bytes);
    Text* text = Label("Title", {540, 960}, {800, 200}, "SQUADFIRE", 72);
    text->SetFontPath(c.name);
    Draw();
    EXPECT_EQ(CountLitEverywhere(), 0);
    bool named = false;
    for (const auto& line : problems()) named = named || line.find(c.name) != std::string::npos;
    EXPECT_TRUE(named);
    text->object().SetShown(false);
  }
}

}  // namespace
}  // namespace sf::test
