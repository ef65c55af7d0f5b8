/*
 * Keeps the parsed runs in step with the text and the rich-text switch: Created, and SetText and
 * SetRichText on a change, end in Parse, which rebuilds the runs from both. The font size passes
 * through the same check whether it comes from a prefab or from code.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void Text::Describe(ComponentType& type) {
  AddField(type, "text", &Text::text_);
  AddField(type, "richText", &Text::richText_);
  AddField(type, "color", &Text::color_);
  AddField(type, "font", &Text::fontPath_);
  AddField(type, "spriteSheet", &Text::spriteSheetPath_);
  AddField(type, "fontSize", &Text::fontSize_);
  AddField(type, "alignment", &Text::alignment_);
  AddField(type, "takesPointer", &Text::takesPointer_);
}

void Text::Created() {
  // Prefab fields arrive unchecked and unparsed.
  const float size = fontSize_;
  // The default goes in first because SetFontSize keeps the current size when it refuses one: a
  // prefab size of -5 leaves 36.
  fontSize_ = kDefaultFontSize;
  SetFontSize(size);
  const int alignment = static_cast<int>(alignment_);
  if (alignment < 0 || alignment > static_cast<int>(TextAlignment::BottomRight)) {
    Log::Warning("text \"" + object().name() + "\": alignment " + std::to_string(alignment) + " unknown; centring");
    alignment_ = TextAlignment::Center;
  }
  Parse();
}

void Text::SetText(std::string t) {
  // Counters set the same text every frame; parsing it again would be wasted.
  if (t == text_) return;
  text_ = std::move(t);
  Parse();
}

void Text::SetRichText(bool rich) {
  if (rich == richText_) return;
  richText_ = rich;
  Parse();
}

// Replaces the runs as a whole, so pointers and iterators into runs() do not outlive a change.
void Text::Parse() { parsed_ = richText_ ? RichText::Parse(text_) : RichText::Literal(text_); }

void Text::SetFontSize(float size) {
  // The negated test also catches NaN; isfinite adds infinity.
  if (!(size > 0) || !std::isfinite(size)) {
    Log::Warning("text font size " + std::to_string(size) + " refused; keeping " + std::to_string(fontSize_));
    return;
  }
  fontSize_ = size;
}

}  // namespace sf
