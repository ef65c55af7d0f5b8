/*
 * Turns requests in several forms (a value, a fraction, a screen point, a new range) into one
 * constrained number. A pointer position becomes a fraction, the fraction a value, and Set then
 * constrains it, stores it, updates the fill image and tells the listeners. Created writes the
 * fields directly instead, so loading a prefab notifies nobody. Constrain needs an ordered range
 * without NaN, which Created and SetRange establish before relying on it.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/WidgetRect.h"

namespace sf {

void Slider::Describe(ComponentType& type) {
  DescribePointerWidget(type);
  AddField(type, "minValue", &Slider::minValue_);
  AddField(type, "maxValue", &Slider::maxValue_);
  AddField(type, "wholeNumbers", &Slider::wholeNumbers_);
  AddField(type, "value", &Slider::value_);
  AddField(type, "direction", &Slider::direction_);
  AddField(type, "fillImage", &Slider::fill_);
}

void Slider::Created() {
  // Prefab fields arrive unchecked: order the range, bring the value into it, quietly.
  if (std::isnan(minValue_) || std::isnan(maxValue_)) {
    Log::Warning("slider \"" + object().name() + "\": range with NaN; using 0..1");
    minValue_ = 0;
    maxValue_ = 1;
  } else if (minValue_ > maxValue_) {
    Log::Warning("slider \"" + object().name() + "\": minimum above maximum; swapped");
    std::swap(minValue_, maxValue_);
  }
  // Compared as an integer because a prefab may hold a number that names no direction; the switch
  // in SetFromScreenPoint would then match no case and drags would do nothing.
  const int direction = static_cast<int>(direction_);
  if (direction < 0 || direction > static_cast<int>(SliderDirection::TopToBottom)) {
    Log::Warning("slider \"" + object().name() + "\": direction " + std::to_string(direction) +
                 " unknown; left to right");
    direction_ = SliderDirection::LeftToRight;
  }
  value_ = std::isnan(value_) ? minValue_ : Constrain(value_);
  RefreshFill();
}

float Slider::Constrain(float v) const {
  v = std::clamp(v, minValue_, maxValue_);
  if (wholeNumbers_) {
    // Halves round away from zero, so 2.5 becomes 3. In the range below, 0.6 rounds to 1 and is
    // brought back to 0.7.
    v = std::round(v);
    // A range with no integer inside (0.2..0.7) keeps the value at an end rather than outside.
    v = std::clamp(v, minValue_, maxValue_);
  }
  return v;
}

void Slider::Set(float v, bool notify) {
  if (std::isnan(v)) {
    Log::Warning("slider \"" + object().name() + "\": value NaN refused");
    return;
  }
  v = Constrain(v);
  // Compared after constraining: on a slider already at its maximum of 10, setting 15 changes
  // nothing and notifies nobody.
  if (v == value_) return;
  value_ = v;
  RefreshFill();
  if (notify) changed_.Invoke(value_);
}

void Slider::SetRange(float min, float max) {
  if (std::isnan(min) || std::isnan(max)) {
    Log::Warning("slider \"" + object().name() + "\": range with NaN refused");
    return;
  }
  if (min > max) {
    Log::Warning("slider \"" + object().name() + "\": minimum " + std::to_string(min) + " above maximum " +
                 std::to_string(max) + "; swapped");
    std::swap(min, max);
  }
  minValue_ = min;
  maxValue_ = max;
  // Going from 0..10 to 0..5, a value of 8 becomes 5 and is notified. Going to 0..20 it stays 8,
  // so Set returns early while the fraction falls from 0.8 to 0.4.
  Set(value_, /*notify=*/true);
  RefreshFill();  // the fraction changes with the range even when the value does not
}

void Slider::SetWholeNumbers(bool whole) {
  wholeNumbers_ = whole;
  Set(value_, /*notify=*/true);
}

float Slider::fraction() const {
  const float span = maxValue_ - minValue_;
  return span > 0 ? (value_ - minValue_) / span : 0.0f;
}

void Slider::SetFraction(float t) {
  if (std::isnan(t)) {
    Set(t, /*notify=*/true);  // refused there, with the warning
    return;
  }
  SetValue(minValue_ + (maxValue_ - minValue_) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::SetFromScreenPoint(Vec2 screenPoint) {
  auto* rt = object().Get<WidgetRect>();
  if (!rt) return;
  const Rect r = rt->rect();
  const auto local = rt->ScreenToLocal(screenPoint);
  if (!local || r.width() <= 0 || r.height() <= 0) return;
  // With a rectangle from x = -100 to 100, local x = 50 gives 0.75, or 0.25 when the value grows
  // leftwards. Points beyond the ends are clamped in SetFraction.
  const Vec2 t = (*local - r.min) / r.size();
  switch (direction_) {
    case SliderDirection::LeftToRight: SetFraction(t.x); break;
    case SliderDirection::RightToLeft: SetFraction(1 - t.x); break;
    case SliderDirection::BottomToTop: SetFraction(t.y); break;
    case SliderDirection::TopToBottom: SetFraction(1 - t.y); break;
  }
}

void Slider::SetFillImage(Image* image) {
  fill_ = image;
  RefreshFill();
}

void Slider::RefreshFill() {
  if (Image* fill = fillImage()) fill->SetFill(fraction());
}

}  // namespace sf
