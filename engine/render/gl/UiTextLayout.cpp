// Layout in two passes: first the characters become a flat list of items with their advances
// (measuring is all a line break needs), then each line is placed and its glyphs emitted.
#include "engine/render/gl/UiTextLayout.h"

#include <algorithm>

#include "engine/render/gl/FontAtlas.h"

namespace sf::gl {
namespace {

struct Item {
  char32_t c = 0;  // 0 for a sprite
  int run = 0;
  int sprite = -1;
  float advance = 0;  // baked pixels, kerning with the previous item included
  bool newline = false;
  bool space = false;
};

struct Line {
  std::size_t begin = 0, end = 0;  // items [begin, end)
  float width = 0;                 // without trailing spaces
};

// Inline sprites sit on the baseline, as tall as the letters above it, with a little room after.
constexpr float kSpriteGap = 0.08f;

std::vector<Item> Itemise(const FontAtlas& atlas, const std::vector<TextRun>& runs) {
  std::vector<Item> items;
  char32_t previous = 0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    if (run.kind == TextRun::Kind::Sprite) {
      Item item;
      item.run = static_cast<int>(r);
      item.sprite = run.sprite;
      item.advance = atlas.ascent() * (1 + kSpriteGap);
      items.push_back(item);
      previous = 0;
      continue;
    }
    for (char32_t c : DecodeUtf8(run.text)) {
      Item item;
      item.c = c;
      item.run = static_cast<int>(r);
      if (c == U'\n') {
        item.newline = true;
        previous = 0;
      } else {
        if (c == U'\r') continue;
        item.space = c == U' ' || c == U'\t';
        if (c == U'\t') item.c = U' ';
        item.advance = atlas.Find(item.c).advance + (previous ? atlas.Kerning(previous, item.c) : 0);
        previous = item.c;
      }
      items.push_back(item);
    }
  }
  return items;
}

float TrimmedWidth(const std::vector<Item>& items, std::size_t begin, std::size_t end) {
  while (end > begin && items[end - 1].space) --end;
  float width = 0;
  for (std::size_t i = begin; i < end; ++i) width += items[i].advance;
  return width;
}

std::vector<Line> BreakLines(const std::vector<Item>& items, float maxWidth) {
  std::vector<Line> lines;
  std::size_t begin = 0;
  while (begin <= items.size()) {
    float width = 0;
    std::size_t i = begin;
    std::size_t lastBreak = 0;  // index just after the last space, 0 when none on this line
    bool broke = false;
    for (; i < items.size(); ++i) {
      if (items[i].newline) break;
      if (maxWidth > 0 && !items[i].space && width + items[i].advance > maxWidth && lastBreak > begin) {
        lines.push_back({begin, lastBreak, TrimmedWidth(items, begin, lastBreak)});
        begin = lastBreak;
        broke = true;
        break;
      }
      width += items[i].advance;
      if (items[i].space) lastBreak = i + 1;
    }
    if (broke) continue;
    lines.push_back({begin, i, TrimmedWidth(items, begin, i)});
    if (i >= items.size()) break;
    begin = i + 1;  // past the newline
  }
  return lines;
}

}  // namespace

TextLayout LayOutText(const FontAtlas& atlas, const std::vector<TextRun>& runs, const Rect& rect,
                      const TextLayoutStyle& style) {
  TextLayout out;
  if (style.size <= 0) return out;
  const float scale = style.size / (atlas.ascent() - atlas.descent());
  const std::vector<Item> items = Itemise(atlas, runs);
  if (items.empty()) return out;
  const float maxWidth = style.wrap && rect.width() > 0 ? rect.width() / scale : 0;
  const std::vector<Line> lines = BreakLines(items, maxWidth);
  out.lines = static_cast<int>(lines.size());

  const float lineStep = (atlas.ascent() - atlas.descent() + atlas.lineGap()) * scale;
  const float blockHeight = style.size + lineStep * static_cast<float>(lines.size() - 1);
  float top = style.vertical > 0   ? rect.max.y
              : style.vertical < 0 ? rect.min.y + blockHeight
                                   : rect.center().y + blockHeight * 0.5f;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const Line& line = lines[l];
    const float width = line.width * scale;
    float x = style.horizontal < 0   ? rect.min.x
              : style.horizontal > 0 ? rect.max.x - width
                                     : rect.center().x - width * 0.5f;
    const float baseline = top - atlas.ascent() * scale - lineStep * static_cast<float>(l);
    for (std::size_t i = line.begin; i < line.end; ++i) {
      const Item& item = items[i];
      if (item.sprite >= 0 || item.c == 0) {
        const float side = atlas.ascent() * scale;
        LaidQuad q;
        q.corners = {Vec2(x, baseline), Vec2(x + side, baseline), Vec2(x + side, baseline + side),
                     Vec2(x, baseline + side)};
        q.run = item.run;
        q.sprite = item.sprite;
        out.quads.push_back(q);
      } else if (!item.space) {
        const Glyph& g = atlas.Find(item.c);
        // The kerning belongs before the glyph: move the pen first, then place the picture.
        const float kern = item.advance - g.advance;
        const Vec2 origin(x + kern * scale, baseline);
        const Vec2 lo = origin + g.boxMin * scale;
        const Vec2 hi = origin + g.boxMax * scale;
        if (hi.x > lo.x && hi.y > lo.y) {
          LaidQuad q;
          q.corners = {Vec2(lo.x, lo.y), Vec2(hi.x, lo.y), Vec2(hi.x, hi.y), Vec2(lo.x, hi.y)};
          q.uvMin = g.uvMin;
          q.uvMax = g.uvMax;
          q.run = item.run;
          out.quads.push_back(q);
        }
      }
      x += item.advance * scale;
    }
  }
  return out;
}

}  // namespace sf::gl
