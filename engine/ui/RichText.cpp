/*
 * Turns markup into plain text plus a list of styled runs. Parse() finds the bracketed pieces,
 * Classify() decides whether each is a known tag, and a Builder collects the output while tracking
 * the open styles. The text before a tag has to be added before that tag is applied, because each
 * run is stamped with the style in force at that moment. Unknown tags stay in the text as written.
 */
#include "engine/ui/RichText.h"

#include <charconv>

namespace sf {

namespace {

// Bold and italic are nesting depths, so closing an inner tag leaves the outer one in force. The
// last colour is the current one, and popping it brings back the one before.
struct Style {
  int bold = 0;
  int italic = 0;
  std::vector<Color> colors;
};

// Leaves `out` untouched on failure. Signs and spaces are refused, so an index is never negative.
bool ParseIndex(std::string_view digits, int& out) {
  if (digits.empty() || digits.size() > 9) return false;  // nine digits always fit an int
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
  }
  std::from_chars(digits.data(), digits.data() + digits.size(), out);
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view v) {
  if (v.empty() || v[0] != '#') return std::nullopt;
  v.remove_prefix(1);
  const bool shortForm = v.size() == 3 || v.size() == 4;
  if (!shortForm && v.size() != 6 && v.size() != 8) return std::nullopt;
  const std::size_t width = shortForm ? 1 : 2;
  // Alpha stays 1 when only three channels are given.
  float channels[4] = {1, 1, 1, 1};
  for (std::size_t i = 0; i * width < v.size(); ++i) {
    int value = 0;
    for (std::size_t k = 0; k < width; ++k) {
      const int d = HexDigit(v[i * width + k]);
      if (d < 0) return std::nullopt;
      value = value * 16 + d;
    }
    if (shortForm) value *= 17;  // #f80 is #ff8800
    channels[i] = static_cast<float>(value) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// Digits with at most one dot: "12", ".5" and "5." pass, while a sign, a unit or a lone dot fails.
bool IsNumber(std::string_view v) {
  bool digit = false, dot = false;
  for (char c : v) {
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c == '.' && !dot) {
      dot = true;
    } else {
      return false;
    }
  }
  return digit;
}

struct Tag {
  enum class Kind { Bold, EndBold, Italic, EndItalic, Color, EndColor, Size, EndSize, Sprite };
  Kind kind;
  int sprite = -1;
  Color color;
};

// What the text between the brackets asks for; nullopt when it is not a tag we know.
std::optional<Tag> Classify(std::string_view tag) {
  using K = Tag::Kind;
  if (tag == "b") return Tag{K::Bold};
  if (tag == "/b") return Tag{K::EndBold};
  if (tag == "i") return Tag{K::Italic};
  if (tag == "/i") return Tag{K::EndItalic};
  if (tag == "/color") return Tag{K::EndColor};
  if (tag == "/size") return Tag{K::EndSize};
  const auto eq = tag.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  const std::string_view name = tag.substr(0, eq), value = tag.substr(eq + 1);
  if (name == "sprite") {
    int index = 0;
    if (!ParseIndex(value, index)) return std::nullopt;
    return Tag{K::Sprite, index};
  }
  if (name == "color") {
    const auto color = ParseHexColor(value);
    if (!color) return std::nullopt;
    return Tag{K::Color, -1, *color};
  }
  // The number is checked but not kept: a valid size tag disappears from the text and changes no
  // style.
  if (name == "size" && IsNumber(value)) return Tag{K::Size};
  return std::nullopt;
}

class Builder {
 public:
  void Text(std::string_view chars) {
    if (chars.empty()) return;
    out.plain.append(chars);
    const std::optional<Color> color = style.colors.empty() ? std::nullopt : std::optional(style.colors.back());
    const bool bold = style.bold > 0, italic = style.italic > 0;
    // Text in an unchanged style extends the last run, so "a<b></b>c" gives the single run "ac".
    if (!out.runs.empty()) {
      TextRun& last = out.runs.back();
      if (last.kind == TextRun::Kind::Text && last.bold == bold && last.italic == italic && last.color == color) {
        last.text.append(chars);
        return;
      }
    }
    out.runs.push_back({TextRun::Kind::Text, std::string(chars), -1, bold, italic, color});
  }
  // A sprite adds a run but no character to `plain`, and it keeps the text on either side in
  // separate runs.
  void Sprite(int index) {
    out.runs.push_back({TextRun::Kind::Sprite,
                        {},
                        index,
                        style.bold > 0,
                        style.italic > 0,
                        style.colors.empty() ? std::nullopt : std::optional(style.colors.back())});
  }

  void Apply(const Tag& tag);

  RichText out;
  Style style;
};

void Builder::Apply(const Tag& tag) {
  switch (tag.kind) {
    case Tag::Kind::Bold: ++style.bold; break;
    // A stray end tag leaves the depth at 0; below that, it would cancel the next opening tag.
    case Tag::Kind::EndBold: style.bold = style.bold > 0 ? style.bold - 1 : 0; break;
    case Tag::Kind::Italic: ++style.italic; break;
    case Tag::Kind::EndItalic: style.italic = style.italic > 0 ? style.italic - 1 : 0; break;
    case Tag::Kind::Color: style.colors.push_back(tag.color); break;
    case Tag::Kind::EndColor:
      if (!style.colors.empty()) style.colors.pop_back();
      break;
    case Tag::Kind::Size:
    case Tag::Kind::EndSize: break;
    case Tag::Kind::Sprite: Sprite(tag.sprite); break;
  }
}

}  // namespace

RichText RichText::Parse(std::string_view markup) {
  Builder b;
  std::size_t textStart = 0, i = 0;
  while (i < markup.size()) {
    if (markup[i] != '<') {
      ++i;
      continue;
    }
    // A tag runs to the first '>'; a second '<' before it means this '<' was just a character.
    const std::size_t close = markup.find_first_of("<>", i + 1);
    if (close == std::string_view::npos || markup[close] == '<') {
      ++i;
      continue;
    }
    const std::string_view before = markup.substr(textStart, i - textStart);
    if (const auto tag = Classify(markup.substr(i + 1, close - i - 1))) {
      b.Text(before);
      b.Apply(*tag);
      // Both positions jump past the tag: in "a<b>c" the tag opens at 1 and closes at 3, so "a" is
      // added and gathering resumes at 4.
      i = textStart = close + 1;
    } else {
      i = close + 1;  // not a tag: it stays in the text being gathered
    }
  }
  // Adds what follows the last tag, including a '<' that never closed. Styles still open simply
  // end here.
  b.Text(markup.substr(textStart));
  return std::move(b.out);
}

// Tags are not interpreted, so brackets show as typed. Empty text gives no runs, as in Parse().
RichText RichText::Literal(std::string_view text) {
  RichText r;
  r.plain = std::string(text);
  if (!text.empty()) r.runs.push_back({TextRun::Kind::Text, std::string(text), -1, false, false, std::nullopt});
  return r;
}

}  // namespace sf
