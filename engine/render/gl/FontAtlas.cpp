// Baking with FreeType: each glyph is loaded hinted and rendered to 8-bit coverage, then the
// pictures are packed on shelves into one square atlas, tallest first.
#include "engine/render/gl/FontAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/assets/Font.h"
#include "engine/core/Log.h"

namespace sf::gl {

namespace {

constexpr char32_t kFirstAscii = 32;
constexpr char32_t kLastAscii = 126;
// Two pixels of clear border round each glyph so that scaled-down, filtered text never picks up
// a neighbour.
constexpr int kPadding = 2;
// A glyph picture larger than this many times the bake height comes from a damaged outline.
constexpr int kLargestGlyph = 4 * static_cast<int>(FontAtlas::kBakeHeight);

// One FreeType library and face for the length of a bake; freed on every way out.
class FreeTypeFace {
 public:
  FreeTypeFace() = default;
  FreeTypeFace(const FreeTypeFace&) = delete;
  FreeTypeFace& operator=(const FreeTypeFace&) = delete;
  ~FreeTypeFace() {
    if (face) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
  }
  FT_Library library = nullptr;
  FT_Face face = nullptr;
};

unsigned ReadBig(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  unsigned v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// A table directory that points outside the file means a cut-off or damaged file, even where the
// table is one FreeType would never read. (Single fonts only: a collection's header has no table
// directory here and is refused.)
bool TablesInside(const std::vector<unsigned char>& bytes) {
  if (bytes.size() < 12) return false;
  const unsigned tables = ReadBig(bytes, 4, 2);
  if (tables == 0 || 12 + static_cast<std::size_t>(tables) * 16 > bytes.size()) return false;
  for (unsigned t = 0; t < tables; ++t) {
    const std::size_t record = 12 + static_cast<std::size_t>(t) * 16;
    const std::size_t offset = ReadBig(bytes, record + 8, 4);
    const std::size_t length = ReadBig(bytes, record + 12, 4);
    if (offset > bytes.size() || length > bytes.size() - offset) return false;
  }
  return true;
}

std::uint64_t PairKey(char32_t a, char32_t b) { return (static_cast<std::uint64_t>(a) << 32) | b; }

std::vector<char32_t> BakedCharacters() {
  std::vector<char32_t> out;
  for (char32_t c = kFirstAscii; c <= kLastAscii; ++c) out.push_back(c);
  for (char32_t c : FontAtlas::ExtraCharacters()) out.push_back(c);
  return out;
}

}  // namespace

// One glyph as FreeType rendered it, before packing.
struct FontAtlas::Rendered {
  char32_t c = 0;
  int width = 0, rows = 0, left = 0, top = 0;
  float advance = 0;
  std::vector<unsigned char> coverage;  // width × rows, row 0 at the top
};

FontAtlas::~FontAtlas() = default;

const std::vector<char32_t>& FontAtlas::ExtraCharacters() {
  // ×, •, …, —, –, ° and the curly quotes: what designers type into screen texts.
  static const std::vector<char32_t> extra = {0xD7, 0x2022, 0x2026, 0x2014, 0x2013,
                                              0xB0, 0x2018, 0x2019, 0x201C, 0x201D};
  return extra;
}

std::unique_ptr<FontAtlas> FontAtlas::Bake(std::shared_ptr<const Font> font) {
  if (!font || font->bytes.empty()) {
    Log::Error("font atlas: no font to bake");
    return nullptr;
  }
  const std::string& path = font->path;
  if (!TablesInside(font->bytes)) {
    Log::Error("font atlas: " + path + " is cut short or damaged (its tables lie outside the file)");
    return nullptr;
  }
  FreeTypeFace ft;
  if (FT_Init_FreeType(&ft.library) != 0) {
    Log::Error("font atlas: FreeType did not start");
    return nullptr;
  }
  if (FT_New_Memory_Face(ft.library, font->bytes.data(), static_cast<FT_Long>(font->bytes.size()), 0, &ft.face) != 0) {
    Log::Error("font atlas: " + path + " is not a font FreeType can read");
    return nullptr;
  }
  FT_Face face = ft.face;
  const int lineUnits = face->ascender - face->descender;
  if (!FT_IS_SCALABLE(face) || face->units_per_EM == 0 || lineUnits <= 0) {
    Log::Error("font atlas: " + path + " has no usable line height");
    return nullptr;
  }
  // Sized so that ascent to descent is the bake height, as text sizes are measured.
  const double scale = kBakeHeight / static_cast<double>(lineUnits);
  const double emPixels = scale * face->units_per_EM;
  if (emPixels > 4 * kBakeHeight ||
      FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(std::lround(emPixels * 64)), 72, 72) != 0) {
    Log::Error("font atlas: " + path + " cannot be sized to " + std::to_string(static_cast<int>(kBakeHeight)) +
               " pixels");
    return nullptr;
  }

  std::unique_ptr<FontAtlas> atlas(new FontAtlas);
  atlas->ascent_ = static_cast<float>(face->ascender * scale);
  atlas->descent_ = static_cast<float>(face->descender * scale);
  atlas->lineGap_ = static_cast<float>(std::max(0, face->height - lineUnits) * scale);

  const std::vector<char32_t> characters = BakedCharacters();
  std::vector<FT_UInt> indexes;
  std::vector<Rendered> rendered;
  for (char32_t c : characters) {
    const FT_UInt index = FT_Get_Char_Index(face, c);
    if (FT_Load_Glyph(face, index, FT_LOAD_DEFAULT) != 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) != 0) {
      Log::Error("font atlas: " + path + " has a damaged glyph (character " + std::to_string(c) + ")");
      return nullptr;
    }
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    const int width = static_cast<int>(bitmap.width), rows = static_cast<int>(bitmap.rows);
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY && width * rows != 0) {
      Log::Error("font atlas: " + path + " renders character " + std::to_string(c) + " in an unknown pixel mode");
      return nullptr;
    }
    if (width > kLargestGlyph || rows > kLargestGlyph) {
      Log::Error("font atlas: " + path + " has an oversized glyph (character " + std::to_string(c) + ")");
      return nullptr;
    }
    // Ink far outside the glyph's own place (beyond half an em past its advance or the line's
    // ascent and descent) comes from a damaged glyph header or outline; the font is refused
    // rather than drawn with letters strewn about.
    const double margin = emPixels / 2;
    const double left = face->glyph->bitmap_left, top = face->glyph->bitmap_top;
    const double advance = static_cast<double>(face->glyph->advance.x) / 64.0;
    if (width * rows != 0 && (left < -margin || left + width > advance + margin || top > atlas->ascent_ + margin ||
                              top - rows < atlas->descent_ - margin)) {
      Log::Error("font atlas: " + path + " has a damaged glyph (character " + std::to_string(c) +
                 " is drawn outside its place)");
      return nullptr;
    }
    Rendered r;
    r.c = c;
    r.width = width;
    r.rows = rows;
    r.left = face->glyph->bitmap_left;
    r.top = face->glyph->bitmap_top;
    r.advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    r.coverage.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(rows));
    const int pitch = bitmap.pitch;
    for (int y = 0; y < rows; ++y) {
      const unsigned char* row = pitch >= 0 ? bitmap.buffer + y * pitch : bitmap.buffer + (rows - 1 - y) * -pitch;
      std::copy(row, row + width, r.coverage.begin() + static_cast<std::ptrdiff_t>(y) * width);
    }
    rendered.push_back(std::move(r));
    indexes.push_back(index);
  }
  if (FT_HAS_KERNING(face)) {
    for (std::size_t a = 0; a < characters.size(); ++a) {
      for (std::size_t b = 0; b < characters.size(); ++b) {
        FT_Vector delta{0, 0};
        if (FT_Get_Kerning(face, indexes[a], indexes[b], FT_KERNING_DEFAULT, &delta) != 0 || delta.x == 0) continue;
        atlas->kerning_[PairKey(characters[a], characters[b])] = static_cast<float>(delta.x) / 64.0f;
      }
    }
  }
  for (int size : {512, 1024, 2048}) {
    if (atlas->Pack(size, rendered)) return atlas;
  }
  Log::Error("font atlas: the glyphs of " + path + " do not fit a 2048-pixel atlas");
  return nullptr;
}

bool FontAtlas::Pack(int size, const std::vector<Rendered>& rendered) {
  std::vector<const Rendered*> order;
  for (const Rendered& r : rendered) order.push_back(&r);
  std::stable_sort(order.begin(), order.end(), [](const Rendered* a, const Rendered* b) { return a->rows > b->rows; });

  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  std::map<char32_t, Glyph> glyphs;
  const float inverse = 1.0f / static_cast<float>(size);
  int x = 0, y = 0, shelf = 0;
  for (const Rendered* r : order) {
    const int w = r->width + 2 * kPadding, h = r->rows + 2 * kPadding;
    if (x + w > size) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (w > size || y + h > size) return false;
    const int px = x + kPadding, py = y + kPadding;
    for (int row = 0; row < r->rows; ++row) {
      const auto from = r->coverage.begin() + static_cast<std::ptrdiff_t>(row) * r->width;
      std::copy(from, from + r->width,
                pixels.begin() + static_cast<std::ptrdiff_t>(py + row) * size + static_cast<std::ptrdiff_t>(px));
    }
    Glyph g;
    g.uvMin = Vec2(static_cast<float>(px), static_cast<float>(py)) * inverse;
    g.uvMax = Vec2(static_cast<float>(px + r->width), static_cast<float>(py + r->rows)) * inverse;
    g.boxMin = Vec2(static_cast<float>(r->left), static_cast<float>(r->top - r->rows));
    g.boxMax = Vec2(static_cast<float>(r->left + r->width), static_cast<float>(r->top));
    g.advance = r->advance;
    glyphs[r->c] = g;
    x += w;
    shelf = std::max(shelf, h);
  }
  glyphs_ = std::move(glyphs);
  missing_ = glyphs_[kReplacement];
  width_ = height_ = size;
  pixels_ = std::move(pixels);
  return true;
}

const Glyph& FontAtlas::Find(char32_t c) const {
  auto it = glyphs_.find(c);
  return it == glyphs_.end() ? missing_ : it->second;
}

float FontAtlas::Kerning(char32_t a, char32_t b) const {
  auto it = kerning_.find(PairKey(a, b));
  return it == kerning_.end() ? 0.0f : it->second;
}

std::vector<char32_t> DecodeUtf8(const std::string& text) {
  std::vector<char32_t> out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<unsigned char>(text[i]);
    int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
      out.push_back(FontAtlas::kReplacement);
      ++i;
      continue;
    }
    char32_t c = extra == 0 ? lead : lead & (0x3F >> extra);
    bool broken = false;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) broken = true;
      c = (c << 6) | (next & 0x3F);
    }
    if (broken) {
      out.push_back(FontAtlas::kReplacement);
      ++i;
      continue;
    }
    out.push_back(c);
    i += static_cast<std::size_t>(extra) + 1;
  }
  return out;
}

}  // namespace sf::gl
