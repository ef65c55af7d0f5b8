// RichText: a text with simple markup, split into runs of plain text and inline sprites.
//
// Tags understood (lower case, no spaces inside the brackets):
//   <sprite=N>                       an inline sprite, index N (0..999999999) of the text's sheet
//   <b> </b>  <i> </i>               bold, italic
//   <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA> </color>   a colour (nested colours stack)
//   <size=N> </size>                 accepted and dropped (a text has one size)
// Anything else between '<' and '>' — an unknown tag, a value that does not parse, a '<' with no
// '>' — is not a tag and stays in the text as written. Parsing never fails.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"

namespace sf {

/// A stretch of text in one style, or one inline sprite.
struct TextRun {
  enum class Kind { Text, Sprite };
  Kind kind = Kind::Text;
  /// The characters of a text run (empty for a sprite).
  std::string text;
  /// The sheet index of a sprite run (-1 for text).
  int sprite = -1;
  bool bold = false;
  bool italic = false;
  /// The colour the markup asked for; none means the Text's own colour.
  std::optional<Color> color;

  friend bool operator==(const TextRun&, const TextRun&) = default;
};

/// A parsed text: its runs in order, and its characters with every tag removed.
struct RichText {
  std::vector<TextRun> runs;
  /// The text runs' characters, in order; sprites leave nothing.
  std::string plain;

  /// Parses markup (see the header).
  static RichText Parse(std::string_view markup);
  /// Takes `text` as it is, with no markup: one text run (none for an empty text).
  static RichText Literal(std::string_view text);
};

}  // namespace sf
