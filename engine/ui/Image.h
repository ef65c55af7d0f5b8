// Image: a widget that draws a sprite (or a plain colour) over its WidgetRect, optionally only a
// part of it (a fill), and that catches the pointer when it is a raycast target. Drawing is the
// renderer's; this holds what to draw and answers which part is filled. Main thread only.
#pragma once

#include <memory>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace sf {

struct Sprite;

/// Which part of an image a fill amount below 1 leaves visible.
enum class FillDirection {
  None,         // the whole image, whatever the fill amount
  LeftToRight,  // a bar growing from the left edge
  RightToLeft,
  BottomToTop,
  TopToBottom,
  Radial,  // a clock hand sweeping clockwise from twelve o'clock
};

class Image : public Component {
 public:
  /// The sprite drawn; nullptr draws a plain rectangle of the colour.
  const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
  void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }

  /// The tint (multiplied with the sprite's own); its alpha is the image's opacity.
  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }

  /// How much of the image shows, 0..1 (values outside are clamped).
  float fill() const { return fill_; }
  void SetFill(float f);
  FillDirection fillDirection() const { return fillDirection_; }
  void SetFillDirection(FillDirection direction) { fillDirection_ = direction; }
  /// The visible part of `full` for a straight fill (the whole of it for None and Radial, which
  /// the renderer cuts itself).
  Rect FilledPart(const Rect& full) const;

  /// Whether the image catches the pointer (an invisible image still does: that is how a
  /// transparent panel blocks clicks). On by default.
  bool takesPointer() const { return takesPointer_; }
  void SetTakesPointer(bool target) { takesPointer_ = target; }

  /// Prefab fields: sprite, color, fill, fillDirection (0 None, 1 LeftToRight, 2 RightToLeft,
  /// 3 BottomToTop, 4 TopToBottom, 5 Radial), takesPointer.
  static void Describe(ComponentType& type);
  void Created() override;

 private:
  std::shared_ptr<const Sprite> sprite_;
  Color color_;
  float fill_ = 1;
  FillDirection fillDirection_ = FillDirection::None;
  bool takesPointer_ = true;
};

}  // namespace sf
