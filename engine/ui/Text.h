// Text: a widget that draws a line or block of text over its WidgetRect, with rich-text markup
// (inline sprites, bold, italic, colours; see RichText.h). This holds the text, its parsed runs
// and how to draw it; drawing is the renderer's. Main thread only.
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/RichText.h"

namespace sf {

/// Where the text sits in its rectangle.
enum class TextAlignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

class Text : public Component {
 public:
  /// The font size of a new text, and of one whose prefab size is unusable.
  static constexpr float kDefaultFontSize = 36;

  /// The text as set, markup included.
  const std::string& text() const { return text_; }
  /// Sets the text and parses its markup (unless rich text is off).
  void SetText(std::string t);
  /// The text with every tag removed (inline sprites leave nothing).
  const std::string& plainText() const { return parsed_.plain; }
  /// The runs of plain text and inline sprites to draw, in order.
  const std::vector<TextRun>& runs() const { return parsed_.runs; }
  /// Whether markup is read (on by default); off, the text is drawn exactly as written.
  bool richText() const { return richText_; }
  void SetRichText(bool rich);

  /// The colour of runs the markup does not colour; its alpha is the text's opacity.
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  /// Asset path of the font ("Fonts/Main"); empty for the renderer's default font.
  const std::string& fontPath() const { return fontPath_; }
  void SetFontPath(std::string path) { fontPath_ = std::move(path); }
  /// Asset path of the sprite sheet that <sprite=N> indexes; empty for the default sheet.
  const std::string& spriteSheetPath() const { return spriteSheetPath_; }
  void SetSpriteSheetPath(std::string path) { spriteSheetPath_ = std::move(path); }
  /// Character height in canvas units. Values not above 0 are refused with a warning.
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size);
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }

  /// Whether the text catches the pointer. Off by default, so a label laid over a button never
  /// takes its clicks.
  bool takesPointer() const { return takesPointer_; }
  void SetTakesPointer(bool target) { takesPointer_ = target; }

  /// Prefab fields: text, richText, color, font, spriteSheet, fontSize, alignment (0 TopLeft …
  /// 4 Center … 8 BottomRight, row by row), takesPointer.
  static void Describe(ComponentType& type);
  void Created() override;

 private:
  void Parse();

  std::string text_;
  RichText parsed_;
  Color color_;
  std::string fontPath_;
  std::string spriteSheetPath_;
  float fontSize_ = kDefaultFontSize;
  TextAlignment alignment_ = TextAlignment::Center;
  bool richText_ = true;
  bool takesPointer_ = false;
};

}  // namespace sf
