// (placeholder: the widgets module replaces this file; the accessors below are its contract)
#pragma once

#include "engine/scene/Component.h"

namespace sf {

class Slider : public Component {
 public:
  float value() const { return value_; }
  void SetValue(float v) { value_ = v < minValue_ ? minValue_ : (v > maxValue_ ? maxValue_ : v); }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }

 private:
  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
};

}  // namespace sf
