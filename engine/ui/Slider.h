// Slider: a value between a minimum and a maximum, set by code or by dragging along the widget.
// The value always lies in [minValue, maxValue] and, with wholeNumbers, is rounded to an integer.
// Listeners hear every change of the value made with notify (dragging always notifies). An
// optional fill image shows the value as its fill amount. Main thread only.
#pragma once

#include <functional>

#include "engine/scene/Ref.h"
#include "engine/ui/Listeners.h"
#include "engine/ui/PointerWidget.h"

namespace sf {

class Image;

/// Which way the value grows along the slider's rectangle.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public PointerWidget {
 public:
  float value() const { return value_; }
  /// Sets the value (clamped to the range, rounded with wholeNumbers) and notifies on a change.
  /// Not-a-number is refused with a warning.
  void SetValue(float v) { Set(v, /*notify=*/true); }
  /// Like SetValue, telling nobody.
  void SetValueQuietly(float v) { Set(v, /*notify=*/false); }
  float minValue() const { return minValue_; }
  float maxValue() const { return maxValue_; }
  /// Sets both ends; a minimum above the maximum is a warning and the two are swapped. The value
  /// is brought back into the range (notifying).
  void SetRange(float min, float max);
  void SetMinValue(float min) { SetRange(min, maxValue_); }
  void SetMaxValue(float max) { SetRange(minValue_, max); }
  /// Whether the value is kept to integers.
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  /// The value as a fraction of the range (0 when the range is empty).
  float fraction() const;
  void SetFraction(float t);

  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection direction) { direction_ = direction; }
  /// Sets the value (notifying) from where `screenPoint` falls along the slider's rectangle,
  /// clamped to its ends — what a drag does. Nothing happens without a WidgetRect and canvas.
  void SetFromScreenPoint(Vec2 screenPoint);

  /// Adds a listener of value changes; returns an id for RemoveListener.
  int AddListener(std::function<void(float)> listener) { return changed_.Add(std::move(listener)); }
  void RemoveListener(int id) { changed_.Remove(id); }
  void RemoveAllListeners() { changed_.Clear(); }

  /// The image whose fill amount follows fraction(), or nullptr.
  Image* fillImage() const { return fill_.Get(); }
  void SetFillImage(Image* image);

  const char* kindName() const override { return "slider"; }
  /// Prefab fields: interactable, minValue, maxValue, wholeNumbers, value, direction (0 LeftToRight,
  /// 1 RightToLeft, 2 BottomToTop, 3 TopToBottom), fillImage (an Image).
  static void Describe(ComponentType& type);
  void Created() override;

 protected:
  void PointerPressed(Vec2 screenPoint) override { SetFromScreenPoint(screenPoint); }
  void PointerDragged(Vec2 screenPoint) override { SetFromScreenPoint(screenPoint); }

 private:
  void Set(float v, bool notify);
  float Constrain(float v) const;
  void RefreshFill();

  float value_ = 0;
  float minValue_ = 0;
  float maxValue_ = 1;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  Ref<Image> fill_;
  Listeners<float> changed_;
};

}  // namespace sf
