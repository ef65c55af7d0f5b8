// PointerWidget: the base of every widget the pointer acts on — Button, Toggle, Slider, InputBlocker.
// UiSystem hands a pointer widget the pointer when a press lands on it (or on one of its descendants
// that catches the pointer and is not a pointer widget itself). A pointer widget that is live but not
// interactable still takes the press, and does nothing with it: it swallows the click.
// Main thread only.
#pragma once

#include "engine/assets/Fields.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/ui/Listeners.h"

namespace sf {

class PointerWidget : public Component {
 public:
  /// Whether it responds to the pointer and to Click(); on by default.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  /// Live (its object active in the hierarchy and the component enabled) and interactable.
  bool IsInteractive() const { return interactable_ && Live(); }
  /// Whether the pointer went down on it and has not come up yet (for drawing a pressed look).
  bool pressed() const { return pressed_; }
  /// What its object's image is multiplied by while interactable and not held (white: as is).
  Color tint{1, 1, 1, 1};
  /// What its object's image is multiplied by while not interactable. The default dims it; a tab
  /// that is "off" because it is the one selected sets it to white and a dim `tint` instead.
  Color offTint{0.55f, 0.55f, 0.55f, 0.85f};

  /// Called for a tap (down and up over it) while it is live but not interactable: a locked item
  /// can answer with a "not yet" instead of nothing.
  Listeners<> onRefused;

  /// A short name of the widget kind for the trace ("button").
  virtual const char* kindName() const = 0;
  /// Whether it catches the pointer anywhere on the screen, not only over its rectangle.
  virtual bool coversScreen() const { return false; }

 protected:
  friend class UiSystem;
  /// Adds the prefab fields every pointer widget has: interactable, tint, offTint.
  static void DescribePointerWidget(ComponentType& type);

  // Pointer hooks, called by UiSystem only while IsInteractive(); points are screen pixels.
  /// The pointer went down over it.
  virtual void PointerPressed(Vec2 /*screenPoint*/) {}
  /// The pointer moved while held after going down on it (over it or not).
  virtual void PointerDragged(Vec2 /*screenPoint*/) {}
  /// The pointer came up over it after going down on it: a click.
  virtual void PointerClicked(Vec2 /*screenPoint*/) {}

 private:
  bool interactable_ = true;
  bool pressed_ = false;
};

inline void PointerWidget::DescribePointerWidget(ComponentType& type) {
  AddField(type, "interactable", &PointerWidget::interactable_);
  AddField(type, "tint", &PointerWidget::tint);
  AddField(type, "offTint", &PointerWidget::offTint);
}

}  // namespace sf
