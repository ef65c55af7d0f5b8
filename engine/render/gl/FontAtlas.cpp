// Baking with stb_truetype's packer. The library itself is compiled into libstb, so only the
// declarations are included here.
#include "engine/render/gl/FontAtlas.h"

#include <stb_truetype.h>

#include <string>

#include "engine/assets/Font.h"
#include "engine/core/Log.h"

namespace sf::gl {

struct FontAtlas::Info {
  stbtt_fontinfo font{};
};

namespace {

constexpr char32_t kFirstAscii = 32;
constexpr char32_t kLastAscii = 126;
// Two pixels of clear border round each glyph so that scaled-down, filtered text never picks up
// a neighbour.
constexpr int kPadding = 2;

unsigned ReadBig(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  unsigned v = 0;
  for (int i = 0; i < bytes; ++i) v = (v << 8) | b[at + static_cast<std::size_t>(i)];
  return v;
}

// stb_truetype trusts the file's table directory and reads wherever it points, so a cut-off or
// damaged file would be read past its end. Every table must lie inside the bytes we have. (Single
// fonts only: a collection's header has no table directory here and is refused.)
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

}  // namespace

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
  std::unique_ptr<FontAtlas> atlas(new FontAtlas);
  atlas->font_ = std::move(font);
  atlas->info_ = std::make_unique<Info>();
  if (!TablesInside(atlas->font_->bytes)) {
    Log::Error("font atlas: " + atlas->font_->path + " is cut short or damaged (its tables lie outside the file)");
    return nullptr;
  }
  const unsigned char* data = atlas->font_->bytes.data();
  int offset = stbtt_GetFontOffsetForIndex(data, 0);
  if (offset < 0 || !stbtt_InitFont(&atlas->info_->font, data, offset)) {
    Log::Error("font atlas: " + atlas->font_->path + " is not a font stb_truetype can read");
    return nullptr;
  }
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&atlas->info_->font, &ascent, &descent, &gap);
  if (ascent - descent <= 0) {
    Log::Error("font atlas: " + atlas->font_->path + " has no usable line height");
    return nullptr;
  }
  atlas->scale_ = kBakeHeight / static_cast<float>(ascent - descent);
  atlas->ascent_ = static_cast<float>(ascent) * atlas->scale_;
  atlas->descent_ = static_cast<float>(descent) * atlas->scale_;
  atlas->lineGap_ = static_cast<float>(gap) * atlas->scale_;
  for (int size : {512, 1024, 2048}) {
    if (atlas->Pack(size)) return atlas;
  }
  Log::Error("font atlas: the glyphs of " + atlas->font_->path + " do not fit a 2048-pixel atlas");
  return nullptr;
}

bool FontAtlas::Pack(int size) {
  std::vector<int> codepoints;
  for (char32_t c = kFirstAscii; c <= kLastAscii; ++c) codepoints.push_back(static_cast<int>(c));
  for (char32_t c : ExtraCharacters()) codepoints.push_back(static_cast<int>(c));
  std::vector<stbtt_packedchar> packed(codepoints.size());

  std::vector<unsigned char> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0);
  stbtt_pack_context context;
  if (!stbtt_PackBegin(&context, pixels.data(), size, size, 0, kPadding, nullptr)) return false;
  stbtt_pack_range range{};
  range.font_size = kBakeHeight;  // a pixel height from ascent to descent
  range.array_of_unicode_codepoints = codepoints.data();
  range.num_chars = static_cast<int>(codepoints.size());
  range.chardata_for_range = packed.data();
  const unsigned char* data = font_->bytes.data();
  int ok = stbtt_PackFontRanges(&context, data, 0, &range, 1);
  stbtt_PackEnd(&context);
  if (!ok) return false;

  glyphs_.clear();
  const float inverse = 1.0f / static_cast<float>(size);
  for (std::size_t i = 0; i < codepoints.size(); ++i) {
    const stbtt_packedchar& p = packed[i];
    Glyph g;
    g.uvMin = Vec2(p.x0, p.y0) * inverse;
    g.uvMax = Vec2(p.x1, p.y1) * inverse;
    // stb measures offsets downwards from the baseline; widgets measure upwards.
    g.boxMin = Vec2(p.xoff, -p.yoff2);
    g.boxMax = Vec2(p.xoff2, -p.yoff);
    g.advance = p.xadvance;
    glyphs_[static_cast<char32_t>(codepoints[i])] = g;
  }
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
  if (!Has(a) || !Has(b)) return 0;
  int units = stbtt_GetCodepointKernAdvance(&info_->font, static_cast<int>(a), static_cast<int>(b));
  return static_cast<float>(units) * scale_;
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
