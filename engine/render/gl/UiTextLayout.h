// UiTextLayout: places the runs of a text (characters and inline sprites) in a rectangle — lines
// broken at '\n' and, when a width is given, at spaces before a word would cross it; lines aligned
// left, centre or right and the block top, middle or bottom. Pure CPU work over a FontAtlas; the
// result is in the text's own units (canvas units for widgets, world units for labels), y up.
// Any thread.
#pragma once

#include <array>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RichText.h"

namespace sf::gl {

class FontAtlas;

/// One quad to draw: a glyph picture or an inline sprite's box.
struct LaidQuad {
  /// Lower-left, lower-right, upper-right, upper-left.
  std::array<Vec2, 4> corners{};
  /// Atlas coordinates of a glyph (unused for a sprite).
  Vec2 uvMin{0};
  Vec2 uvMax{0};
  /// The run it came from (index into the runs laid out).
  int run = 0;
  /// The sheet index of an inline sprite, -1 for a glyph.
  int sprite = -1;
};

/// How to lay a text out.
struct TextLayoutStyle {
  /// Height of a line's letters (ascent to descent) in the output's units.
  float size = 36;
  /// Horizontal place of lines: -1 left, 0 centre, 1 right.
  int horizontal = 0;
  /// Vertical place of the block: -1 bottom, 0 middle, 1 top.
  int vertical = 0;
  /// Break lines at spaces so that they fit the rectangle's width.
  bool wrap = true;
};

/// The quads of a laid-out text and the bounds they cover.
struct TextLayout {
  std::vector<LaidQuad> quads;
  /// Number of lines.
  int lines = 0;
};

/// Lays `runs` out in `rect` (its width only matters with wrap; a rectangle of no width never
/// wraps and aligns about its x).
TextLayout LayOutText(const FontAtlas& atlas, const std::vector<TextRun>& runs, const Rect& rect,
                      const TextLayoutStyle& style);

}  // namespace sf::gl
