// Canvas: the root of a tree of widgets. Its rectangle is the whole screen, measured in canvas units
// of a 1080×1920 portrait reference screen scaled to fit the real one.
//
// Scaling: with w = screen width / 1080 and h = screen height / 1920, pixelsPerUnit() (the scale
// factor) is 2^lerp(log2 w, log2 h, heightMatch). At 0 (the default) the canvas is
// always 1080 units wide and a taller phone gets more height; at 1 it is always 1920 high; in
// between the blend is logarithmic, so a screen twice as wide and half as high reads as scale 1 at
// 0.5. With fitReference set the factor is min(w, h) instead: the whole 1080×1920 reference stays
// on the screen at every aspect (a phone narrower than 9:16 matches width and gains height, a
// tablet wider than it matches height and gains width). The canvas size in units is the screen
// size divided by the factor.
//
// Safe area: a phone taller than 9:16 has a camera cut-out at the top and a home bar at the
// bottom, which the platform does not report here. The canvas keeps safeTop and safeBottom units
// free there, in full from 9:19.5 on, in proportion to the extra height between 9:16 and 9:19.5,
// and none at 9:16 or wider. safeRect() is the canvas rectangle less those bands; widgets marked
// to lay out in the safe area (WidgetRect::SetInSafeArea) keep inside it.
//
// Canvas units have their origin at the lower-left corner, y up, like screen pixels. The canvas
// object's own local space has its origin at the canvas centre (the pivot of the canvas rectangle);
// leave the canvas object's transform at rest, as a root.
//
// Draw order: canvases by sort order (higher over lower; equal orders by hierarchy order), then
// each canvas's objects depth first — later siblings are drawn over earlier ones, children over
// their parent. A canvas inside another canvas's tree is part of that tree: laid out and drawn with
// it, its own sort order and scaling unused.
//
// A canvas made in a runtime's scene registers with the runtime's UiSystem; main thread only.
#pragma once

#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Rect.h"

namespace sf {

class Canvas : public Component {
 public:
  /// The reference screen the layout is written for, in canvas units.
  static constexpr float kReferenceWidth = 1080;
  static constexpr float kReferenceHeight = 1920;

  /// Higher sort orders are drawn over lower ones and get the pointer first.
  int sortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }
  /// 0 keeps the width at 1080 units, 1 the height at 1920; clamped to 0..1.
  float heightMatch() const { return match_; }
  void SetHeightMatch(float match);
  /// Whether the scale keeps the whole reference screen visible (see the header).
  bool fitReference() const { return fit_; }
  void SetFitReference(bool fit) { fit_ = fit; }
  /// Units kept free at the top and the bottom of a tall screen (see the header).
  float safeTop() const { return safeTop_; }
  float safeBottom() const { return safeBottom_; }
  void SetSafeInsets(float top, float bottom);

  /// The screen size in pixels (the runtime's screen; 1080×1920 in a scene with no runtime).
  Vec2 screenSize() const;
  /// Screen pixels per canvas unit.
  float pixelsPerUnit() const;
  /// The canvas size in canvas units.
  Vec2 size() const;
  /// The canvas rectangle in the canvas object's local space (centred on the origin).
  Rect rect() const;
  /// rect() less the insets of a tall screen's cut-out and home bar.
  Rect safeRect() const;

  /// Screen pixels to canvas units (both from the lower-left corner).
  Vec2 ScreenToCanvas(Vec2 screenPoint) const { return screenPoint / pixelsPerUnit(); }
  /// Canvas units to screen pixels.
  Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * pixelsPerUnit(); }
  /// Screen pixels to the canvas object's local space (origin at the centre).
  Vec2 ScreenToLocal(Vec2 screenPoint) const { return ScreenToCanvas(screenPoint) - size() * 0.5f; }
  /// The canvas object's local space to screen pixels.
  Vec2 LocalToScreen(Vec2 local) const { return CanvasToScreen(local + size() * 0.5f); }

  /// Whether this canvas roots its own tree (no canvas above it).
  bool isRoot() const;

  /// Prefab fields: sortOrder, heightMatch, fitReference, safeTop, safeBottom.
  static void Describe(ComponentType& type);
  void Created() override;
  void Destroyed() override;

 private:
  int sortOrder_ = 0;
  float match_ = 0;
  bool fit_ = false;
  float safeTop_ = 0;
  float safeBottom_ = 0;
  bool registered_ = false;
};

}  // namespace sf
