// UiSystem: the widgets' side of the main loop. It knows every root Canvas of the runtime, keeps
// their layout current, and hands the primary pointer to the topmost widget under it. Reached
// through runtime().ui(); main thread only.
//
// What the pointer hits: the topmost live object under it, in draw order (see Canvas.h), that
// catches the pointer — one with a live Image or Text that is a raycast target, a live Button,
// Toggle or Slider (over its WidgetRect), or a live InputBlocker (anywhere on the screen).
// The press goes to the nearest live pointer widget at or above that object, up to its canvas; when
// there is none (a raycast image over a button, for instance) the press is swallowed. A live but
// non-interactable pointer widget swallows it too.
//
// A click is a press and a release over the same pointer widget: pointer down over it, pointer up
// over it (anywhere in between). A slider follows the pointer from the press until the release.
// A cancelled pointer (focus lost) releases without a click. When one frame brings a release and
// then a new press, the old press ends without a click.
#pragma once

#include <optional>
#include <vector>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace sf {

class Canvas;
class Input;
class Scene;
class SceneObject;
class PointerWidget;

class UiSystem {
 public:
  /// Registers the widget component types for prefabs (see WidgetComponents.h).
  UiSystem();

  /// Hands this frame's pointer input to the widgets. Once per frame, after Input::BeginFrame.
  void DispatchPointer(Input& input, Scene& scene);

  /// The topmost live object catching the pointer at `screenPoint` (pixels, origin bottom-left),
  /// or nullptr.
  SceneObject* WidgetAt(Vec2 screenPoint);
  /// The pointer widget a press at `screenPoint` goes to (interactable or not), or nullptr.
  PointerWidget* PointerWidgetAt(Vec2 screenPoint);
  /// Whether the pointer, held or going up or down this frame, is over a widget catching it. The
  /// hit test runs when this is asked (the widgets as they stand then), not on every frame.
  bool IsPointerOverWidget();
  /// The pointer widget holding the current press, or nullptr.
  PointerWidget* pressed() const { return pressed_.Get(); }

  /// Root canvases, bottom first (the order to draw them in).
  std::vector<Canvas*> CanvasesInDrawOrder() const;
  /// Brings every widget's layout up to date (done at each DispatchPointer).
  void Layout();

  // Canvases call these from their Created() and Destroyed().
  void AddCanvas(Canvas& canvas);
  void RemoveCanvas(Canvas& canvas);

 private:
  void Press(Vec2 screenPoint);
  void Drag(Vec2 screenPoint);
  void Release(Vec2 screenPoint, bool allowClick);

  std::vector<Ref<Canvas>> canvases_;  // every canvas made; roots are picked when used
  Ref<PointerWidget> pressed_;
  // Where the pointer was this frame while it was held or going up or down; empty otherwise.
  std::optional<Vec2> activePointer_;
};

}  // namespace sf
