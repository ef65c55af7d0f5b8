// The font atlas and text layout on their own (no GL): baking the shipped font, refusing broken
// bytes, reading UTF-8, and placing lines, breaks and inline sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/assets/Font.h"
#include "engine/render/gl/FontAtlas.h"
#include "engine/render/gl/UiTextLayout.h"
#include "engine/ui/RichText.h"

namespace sf::gl {
namespace {

std::shared_ptr<const Font> ShippedFont() {
  auto font = std::make_shared<Font>();
  font->path = "Fonts/DejaVuSans-Bold";
  std::ifstream in(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets/Fonts/DejaVuSans-Bold.ttf", std::ios::binary);
  font->bytes.assign(std::istreambuf_iterator<char>(in), {});
  return font;
}

const FontAtlas& Atlas() {
  static std::unique_ptr<FontAtlas> atlas = FontAtlas::Bake(ShippedFont());
  return *atlas;
}

TEST(FontAtlas, BakesEveryPrintableCharacterAndTheScreensSymbols) {
  ASSERT_NE(FontAtlas::Bake(ShippedFont()), nullptr);
  const FontAtlas& atlas = Atlas();
  for (char32_t c = 33; c < 127; ++c) {
    ASSERT_TRUE(atlas.Has(c)) << static_cast<int>(c);
    const Glyph& g = atlas.Find(c);
    EXPECT_GT(g.advance, 0);
    EXPECT_LT(g.uvMin.x, g.uvMax.x);
    EXPECT_LT(g.uvMin.y, g.uvMax.y);
  }
  for (char32_t c : FontAtlas::ExtraCharacters()) EXPECT_TRUE(atlas.Has(c)) << static_cast<int>(c);
  EXPECT_NEAR(atlas.ascent() - atlas.descent(), FontAtlas::kBakeHeight, 0.01);
  // A capital stands on the baseline and reaches most of the way up to the ascent.
  const Glyph& h = atlas.Find(U'H');
  EXPECT_NEAR(h.boxMin.y, 0, 1.5);
  EXPECT_GT(h.boxMax.y, atlas.ascent() * 0.6f);
  // A character that was not baked draws as the replacement.
  EXPECT_FALSE(atlas.Has(U'\u4e00'));
  EXPECT_EQ(atlas.Find(U'\u4e00').uvMin, atlas.Find(FontAtlas::kReplacement).uvMin);
}

TEST(FontAtlas, RefusesBytesThatAreNotAWholeFont) {
  const std::vector<unsigned char> real = ShippedFont()->bytes;
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> damaged = real;
  // Point the first table far beyond the end of the file.
  damaged[12 + 8] = 0x7f;
  // One changed byte in the header of the en dash's outline moves its picture far left of its
  // place: a fuzzer's finding that crashed the rasteriser before.
  std::vector<unsigned char> shiftedGlyph = real;
  shiftedGlyph.at(19530) = 0x06;  // the high byte of its xMin (tools/make_font.py's font)
  const Case cases[] = {
      {"empty", {}},
      {"one glyph's header changed", shiftedGlyph},
      {"words", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!'}},
      {"cut short", std::vector<unsigned char>(real.begin(), real.begin() + 4096)},
      {"table out of the file", damaged},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto font = std::make_shared<Font>();
    font->path = "Fonts/Bad";
    font->bytes = c.bytes;
    EXPECT_EQ(FontAtlas::Bake(font), nullptr);
  }
  EXPECT_EQ(FontAtlas::Bake(nullptr), nullptr);
}

TEST(DecodeUtf8, ReadsCharactersAndReplacesBrokenSequences) {
  struct Case {
    std::string text;
    std::u32string expected;
  };
  const Case cases[] = {
      {"x2", U"x2"},
      {"150 \xC3\x97 2", U"150 \u00D7 2"},
      {"\xE2\x80\xA6", U"\u2026"},
      {"\xF0\x9F\x98\x80", U"\U0001F600"},
      {"a\xC3", U"a?"},          // cut off inside a character
      {"\x80z", U"?z"},          // a continuation byte with no lead
      {"\xE2\x28\xA1", U"?(?"},  // a lead whose next byte is not a continuation
  };
  for (const Case& c : cases) {
    auto decoded = DecodeUtf8(c.text);
    EXPECT_EQ(std::u32string(decoded.begin(), decoded.end()), c.expected) << c.text;
  }
}

/// The lowest and highest points of the quads laid out.
Rect Bounds(const TextLayout& layout) {
  Rect r{Vec2(1e9f), Vec2(-1e9f)};
  for (const auto& q : layout.quads) {
    for (Vec2 p : q.corners) {
      r.min = glm::min(r.min, p);
      r.max = glm::max(r.max, p);
    }
  }
  return r;
}

TEST(TextLayout, BreaksAtNewlinesAndAtSpacesThatWouldCrossTheWidth) {
  struct Case {
    const char* text;
    float width;
    int lines;
  };
  const Case cases[] = {
      {"PLAY", 1000, 1},
      {"Hold and drag left or right\nto steer your squad", 2000, 2},
      {"Lead your squad to the enemy base", 300, -1},  // several lines, each inside the width
      {"UNBREAKABLEWORDWIDERTHANTHEBOX", 100, 1},      // a lone word overflows rather than vanishing
      {"ends with a newline\n", 2000, 2},
      {"", 100, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextLayoutStyle style;
    style.size = 40;
    const Rect rect{Vec2(-c.width / 2, -500), Vec2(c.width / 2, 500)};
    const TextLayout layout = LayOutText(Atlas(), RichText::Parse(c.text).runs, rect, style);
    if (c.lines >= 0) {
      EXPECT_EQ(layout.lines, c.lines);
    } else {
      EXPECT_GE(layout.lines, 3);
      const Rect b = Bounds(layout);
      EXPECT_GE(b.min.x, rect.min.x - 1);
      EXPECT_LE(b.max.x, rect.max.x + 1);
    }
  }
}

TEST(TextLayout, AlignsLinesAndTheBlockInTheRectangle) {
  const Rect rect{Vec2(0, 0), Vec2(1000, 400)};
  struct Case {
    int horizontal, vertical;
    float left, right, bottom, top;  // -1: do not check that side
  };
  const Case cases[] = {
      {-1, 1, 0, -1, -1, 400},
      {1, -1, -1, 1000, 0, -1},
  };
  for (const Case& c : cases) {
    TextLayoutStyle style;
    style.size = 100;
    style.horizontal = c.horizontal;
    style.vertical = c.vertical;
    const Rect b = Bounds(LayOutText(Atlas(), RichText::Parse("HELLO").runs, rect, style));
    // Letters keep a few units of side bearing and stand on the baseline above the descent.
    if (c.left >= 0) {
      EXPECT_NEAR(b.min.x, c.left, 12);
    }
    if (c.right >= 0) {
      EXPECT_NEAR(b.max.x, c.right, 12);
    }
    if (c.top >= 0) {
      EXPECT_NEAR(b.max.y, c.top, 30);
    }
    if (c.bottom >= 0) {
      EXPECT_NEAR(b.min.y, c.bottom, 30);
    }
  }
  TextLayoutStyle centred;
  centred.size = 100;
  const Rect b = Bounds(LayOutText(Atlas(), RichText::Parse("HELLO").runs, rect, centred));
  EXPECT_NEAR((b.min.x + b.max.x) / 2, 500, 3);
}

TEST(TextLayout, AnInlineSpriteTakesABoxOnTheLineAfterTheText) {
  TextLayoutStyle style;
  style.size = 100;
  const Rect rect{Vec2(-500, -100), Vec2(500, 100)};
  const TextLayout layout = LayOutText(Atlas(), RichText::Parse("+75 <sprite=2>").runs, rect, style);
  ASSERT_FALSE(layout.quads.empty());
  const LaidQuad& sprite = layout.quads.back();
  EXPECT_EQ(sprite.sprite, 2);
  float textRight = -1e9f;
  for (const auto& q : layout.quads) {
    if (q.sprite < 0) textRight = std::max(textRight, q.corners[1].x);
  }
  EXPECT_GT(sprite.corners[0].x, textRight);
  const float side = sprite.corners[2].y - sprite.corners[0].y;
  EXPECT_NEAR(sprite.corners[1].x - sprite.corners[0].x, side, 0.01);
  EXPECT_GT(side, 50);
}

}  // namespace
}  // namespace sf::gl
