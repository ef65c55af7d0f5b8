// (placeholder: the widgets module replaces this file; the accessors below are its contract)
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace sf {

class Image : public Component {
 public:
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float fillAmount() const { return fill_; }
  void SetFillAmount(float f) { fill_ = f < 0 ? 0 : (f > 1 ? 1 : f); }

 private:
  Color color_;
  float fill_ = 1;
};

}  // namespace sf
