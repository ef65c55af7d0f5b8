// FontAtlas: one font baked once into a single-channel glyph picture, with the metrics text layout
// needs (advances, kerning, ascent and descent). FreeType reads the font (hinted outlines, the
// kerning table): it is made for font files from anywhere, so a damaged file is an error, never a
// read out of bounds. Baking is CPU work and needs no GL context; the renderer uploads pixels() as
// a texture. After baking the atlas needs neither the font nor FreeType. Any thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Math.h"

namespace sf {
struct Font;
}

namespace sf::gl {

/// Where one character sits in the atlas and how it stands on the baseline.
struct Glyph {
  /// Texture coordinates of its picture (v grows downwards, row 0 at the top).
  Vec2 uvMin{0};
  Vec2 uvMax{0};
  /// Its picture relative to the pen on the baseline, in baked pixels, y up.
  Vec2 boxMin{0};
  Vec2 boxMax{0};
  /// How far the pen moves after it, in baked pixels.
  float advance = 0;
};

class FontAtlas {
 public:
  /// Height in pixels (ascent to descent) that glyphs are baked at; text of other sizes scales.
  static constexpr float kBakeHeight = 72;
  /// Drawn for characters the atlas lacks.
  static constexpr char32_t kReplacement = U'?';

  /// Bakes printable ASCII and the few symbols the screens use. Nullptr, with an error line
  /// naming `font.path`, when the bytes are not a usable font (FreeType refuses the file or
  /// any of those glyphs).
  static std::unique_ptr<FontAtlas> Bake(std::shared_ptr<const Font> font);

  /// The characters baked besides printable ASCII.
  static const std::vector<char32_t>& ExtraCharacters();

  /// The glyph of `c`, or the replacement glyph when `c` was not baked.
  const Glyph& Find(char32_t c) const;
  /// Whether `c` was baked.
  bool Has(char32_t c) const { return glyphs_.count(c) != 0; }
  /// The pen adjustment between `a` and `b`, in baked pixels (usually 0 or negative).
  float Kerning(char32_t a, char32_t b) const;

  /// Baseline to the top of the tallest letters, in baked pixels (positive).
  float ascent() const { return ascent_; }
  /// Baseline to the bottom of descenders, in baked pixels (negative).
  float descent() const { return descent_; }
  /// Extra room between lines, in baked pixels.
  float lineGap() const { return lineGap_; }

  int width() const { return width_; }
  int height() const { return height_; }
  /// width × height coverage values, row 0 at the top.
  const std::vector<unsigned char>& pixels() const { return pixels_; }
  ~FontAtlas();

 private:
  FontAtlas() = default;
  struct Rendered;
  bool Pack(int size, const std::vector<Rendered>& rendered);

  std::map<char32_t, Glyph> glyphs_;
  // Nonzero pen adjustments by (first << 32 | second), in baked pixels.
  std::map<std::uint64_t, float> kerning_;
  Glyph missing_;
  float ascent_ = 0, descent_ = 0, lineGap_ = 0;
  int width_ = 0, height_ = 0;
  std::vector<unsigned char> pixels_;
};

/// Splits UTF-8 text into characters; a broken sequence reads as one replacement character.
std::vector<char32_t> DecodeUtf8(const std::string& text);

}  // namespace sf::gl
