/*
 * Keeps an image's fill within 0 to 1 and works out which part of a rectangle a straight fill
 * leaves visible. Prefab values go through the same clamp as later calls, so FilledPart() can
 * scale by the fill directly.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void Image::Describe(ComponentType& type) {
  AddField(type, "sprite", &Image::sprite_);
  AddField(type, "color", &Image::color_);
  AddField(type, "fill", &Image::fill_);
  AddField(type, "fillDirection", &Image::fillDirection_);
  AddField(type, "takesPointer", &Image::takesPointer_);
}

void Image::Created() {
  // Prefab fields arrive unchecked.
  const float fill = fill_;
  // SetFill() keeps the current value when given NaN, so starting from 1 makes a NaN prefab fill
  // show the whole image.
  fill_ = 1;
  SetFill(fill);
  const int direction = static_cast<int>(fillDirection_);
  // This check relies on Radial staying the last enumerator.
  if (direction < 0 || direction > static_cast<int>(FillDirection::Radial)) {
    Log::Warning("image \"" + object().name() + "\": fill direction " + std::to_string(direction) +
                 " unknown; drawing it whole");
    fillDirection_ = FillDirection::None;
  }
}

void Image::SetFill(float f) {
  // A tween overshooting (an elastic easing) must not leave the bar past its ends.
  fill_ = std::isnan(f) ? fill_ : std::clamp(f, 0.0f, 1.0f);
}

Rect Image::FilledPart(const Rect& full) const {
  Rect r = full;
  const float w = full.width() * fill_;
  const float h = full.height() * fill_;
  // One edge moves and the opposite one stays put: for x from 10 to 110 and a fill of 0.25,
  // LeftToRight ends at 35 and RightToLeft starts at 85.
  switch (fillDirection_) {
    case FillDirection::LeftToRight: r.max.x = full.min.x + w; break;
    case FillDirection::RightToLeft: r.min.x = full.max.x - w; break;
    case FillDirection::BottomToTop: r.max.y = full.min.y + h; break;
    case FillDirection::TopToBottom: r.min.y = full.max.y - h; break;
    case FillDirection::None:
    case FillDirection::Radial: break;
  }
  return r;
}

}  // namespace sf
