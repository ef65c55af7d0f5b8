// (placeholder: the widgets module replaces this file; the accessors below are its contract)
#pragma once

#include <string>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class Text : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }

 private:
  Color color_;
  std::string text_;
};

}  // namespace sf
