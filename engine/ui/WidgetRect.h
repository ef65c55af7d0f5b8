// WidgetRect: the rectangle of a widget, laid out inside its parent's rectangle by anchors.
//
// Units are canvas units: the reference canvas is a 1080×1920 portrait screen, scaled to the real
// screen by its Canvas. Every rectangle is y up.
//
// Layout, per axis, with P the parent's rectangle:
//   anchor reference point  R    = P.min + P.size × lerp(anchorMin, anchorMax, pivot)
//   size                    S    = P.size × (anchorMax − anchorMin) + size
//   pivot position               = R + offset
//   rectangle                    = pivot position − S × pivot  …  + S
// So equal anchors pin the widget to one point of the parent at a fixed size (size), and
// spread anchors stretch it with the parent (size then adds to the stretched size).
//
// The parent's rectangle is that of the parent object: the whole canvas for a Canvas object, its
// rectangle for an object with a WidgetRect, and an empty rectangle at its origin for a plain
// object. A root object with no canvas lays out in a 1080×1920 rectangle centred on its origin.
// A widget marked inSafeArea lays out in the part of that rectangle that lies inside its canvas's
// safe area (Canvas::safeRect: clear of a tall phone's cut-out and home bar); meant for widgets
// pinned to the top or bottom of a screen that covers the canvas.
//
// The widget's Transform follows the layout: its local position (x, y) is the pivot position in the
// parent's local space, whose origin is the parent's pivot (the centre, for a canvas); local scale
// scales the rectangle about the pivot and local rotation turns it, for drawing and for hits alike.
// The widget is placed when the component is created (for a prefab, after its fields are set: the
// anchored position wins over any local position given before), again by every setter here, and
// whenever a rectangle is read; the widgets' pointer pass also lays out every canvas once per frame,
// so a child whose parent was resized is placed again by the next frame at the latest. Moving the
// Transform directly (a tween of the local or world position, re-parenting) is taken in at the next
// update as a new anchored position. Build widgets by their anchored position, not local position.
#pragma once

#include <optional>

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace sf {

class Canvas;
class Transform;
class SceneObject;

class WidgetRect : public Component {
 public:
  // --- layout inputs ---
  Vec2 anchorMin() const { return anchorMin_; }
  Vec2 anchorMax() const { return anchorMax_; }
  /// Normalised points of the parent's rectangle (0..1 each; other values are allowed and reach
  /// outside it). The anchored position is kept.
  void SetAnchorMin(Vec2 anchor);
  void SetAnchorMax(Vec2 anchor);
  void SetAnchors(Vec2 min, Vec2 max);
  /// The point of the widget's own rectangle that sits at the anchored position ((0.5, 0.5) centre).
  Vec2 pivot() const { return pivot_; }
  void SetPivot(Vec2 pivot);
  /// Offset of the pivot from the anchor reference point, in canvas units.
  Vec2 offset() const;
  void SetOffset(Vec2 position);
  /// Size beyond what the anchors give (the whole size when the anchors meet).
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);
  /// Sets size so that the rectangle has `size` with the current anchors and parent.
  void SetWholeSize(Vec2 size);
  /// Whether the widget lays out inside its canvas's safe area (see the header).
  bool inSafeArea() const { return inSafeArea_; }
  void SetInSafeArea(bool inSafeArea);

  // --- results ---
  /// The rectangle in the widget's own local space: the pivot at the origin, before local scale.
  Rect rect() const;
  Vec2 wholeSize() const { return rect().size(); }
  /// Bounds of the widget (scale and rotation applied) in canvas units, origin at the canvas's
  /// lower-left corner. With no canvas above, in the reference rectangle's units alike.
  Rect canvasRect() const;
  /// Bounds of the widget in screen pixels (origin bottom-left); empty with no canvas above.
  Rect screenRect() const;
  /// The centre of the widget on the screen, in pixels: where a tap lands on it.
  Vec2 ScreenCenter() const { return screenRect().center(); }
  /// `screenPoint` (pixels) in the widget's local space; nullopt with no canvas above, or when the
  /// widget is squashed flat (scale 0).
  std::optional<Vec2> ScreenToLocal(Vec2 screenPoint) const;
  /// Whether the widget's rectangle covers `screenPoint` (pixels).
  bool ContainsScreenPoint(Vec2 screenPoint) const;

  /// The outermost canvas this widget is under (its own object's counts); nullptr when none.
  Canvas* canvas() const;

  /// The local rectangle of any object as a parent: a canvas, a widget, or empty.
  static Rect LocalRectOf(SceneObject& object);

  /// Prefab fields: anchorMin, anchorMax, pivot, offset, size, inSafeArea.
  static void Describe(ComponentType& type);
  void Created() override { Sync(); }

 private:
  /// The parent's local rectangle (laying the parent out) — the reference one for a root.
  Rect ParentRect() const;
  /// The part of `parentRect` (in `parent`'s space) inside the canvas's safe area.
  Rect InsideSafeArea(const Rect& parentRect, Transform& parent) const;
  /// Lays this widget out in its parent (and so the chain above it).
  void Sync() const;
  void Place(const Rect& parentRect) const;
  /// Absorbs outside moves before a setter changes the layout, then places the widget again.
  template <class F>
  void Change(F&& change);

  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 size_{100, 100};
  mutable Vec2 offset_{0};
  bool inSafeArea_ = false;
  mutable unsigned writtenVersion_ = 0;  // the Transform's version right after our last write
  mutable bool synced_ = false;
};

}  // namespace sf
