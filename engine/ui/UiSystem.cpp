/*
 * Routes the pointer in two steps: a search from the topmost canvas down finds the object that
 * catches the point, then a climb through its parents finds the pointer widget to serve.
 * DispatchPointer turns each frame's input into Press, Drag and Release calls, which share the
 * reference to the pressed widget. That reference is set by Press and cleared by Release, and a
 * drag goes to it wherever the pointer is. Canvases are kept unsorted and put in draw order at
 * each use.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerWidget.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetComponents.h"
#include "engine/ui/WidgetRect.h"

namespace sf {

namespace {

using Point = std::optional<Vec2>;

// Where the parent-space point `p` falls in `child`'s local space (the inverse of its local
// translate-rotate-scale). Widgets turn about z only, so the plane z = 0 maps onto itself.
Point IntoChild(const Transform& child, const Point& p) {
  // An empty point is handed down rather than ending the search, since a widget that covers the
  // screen catches without one.
  if (!p) return std::nullopt;
  const Vec3 s = child.localScale();
  if (s.x == 0 || s.y == 0) return std::nullopt;  // squashed flat: covers nothing
  // Undoes translation, then rotation, then scale. For a child at (100, 50), turned 90 degrees and
  // scaled by 2, the point (100, 70) becomes (0, 20), then (20, 0), then (10, 0).
  const Vec3 q = glm::inverse(child.localRotation()) * (Vec3(*p, 0) - child.localPosition());
  const Vec2 local{q.x / s.x, q.y / s.y};
  if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
  return local;
}

// Whether `object` itself catches the pointer at local point `p`.
bool Catches(SceneObject& object, const Point& p) {
  bool target = false;
  for (const auto& c : object.components()) {
    if (!c->Live()) continue;
    if (auto* s = dynamic_cast<PointerWidget*>(c.get())) {
      // Returns before the point is looked at, so such a widget catches even under a parent scaled
      // to nothing.
      if (s->coversScreen()) return true;
      target = true;
    } else if (auto* image = dynamic_cast<Image*>(c.get())) {
      target = target || image->takesPointer();
    } else if (auto* text = dynamic_cast<Text*>(c.get())) {
      target = target || text->takesPointer();
    }
  }
  if (!target || !p) return false;
  return WidgetRect::LocalRectOf(object).Contains(*p);
}

// Topmost first: children are drawn after (over) their parent, later siblings over earlier ones.
SceneObject* TopmostAt(SceneObject& object, const Point& p) {
  if (!object.shown()) return nullptr;
  const std::vector<Transform*> children = object.transform().children();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    SceneObject& child = (*it)->object();
    if (!child.shown()) continue;
    if (auto* rt = child.Get<WidgetRect>()) (void)rt->rect();  // places the child first
    // Children are tried even when the point lies outside this object's own rectangle, because a
    // child may stick out of it.
    if (SceneObject* hit = TopmostAt(child, IntoChild(**it, p))) return hit;
  }
  return Catches(object, p) ? &object : nullptr;
}

// The nearest live pointer widget at or above `hit`, not looking past the canvas object.
PointerWidget* PointerWidgetOf(SceneObject& hit, const Canvas& canvas) {
  for (Transform* t = &hit.transform(); t; t = t->parent()) {
    for (const auto& c : t->object().components()) {
      if (auto* s = dynamic_cast<PointerWidget*>(c.get()); s && s->Live()) return s;
    }
    // Tested after the canvas object's own components, so a pointer widget on the canvas object
    // itself can still take the press.
    if (t == &canvas.transform()) break;
  }
  return nullptr;
}

// Sibling indices from the root down. Compared element by element they give depth-first order: {0,
// 2} comes before {0, 2, 1}, and that before {0, 3}. CanvasesInDrawOrder uses this to settle equal
// sort orders.
std::vector<int> HierarchyPath(const Transform& t) {
  std::vector<int> path;
  for (const Transform* at = &t; at; at = at->parent()) path.push_back(at->indexInParent());
  std::reverse(path.begin(), path.end());
  return path;
}

std::string PathName(const SceneObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent()) path = t->object().name() + "/" + path;
  return path;
}

struct Hit {
  SceneObject* object = nullptr;
  Canvas* canvas = nullptr;
};

// The canvas is returned along with the object because PointerWidgetOf needs it as the limit of
// its climb.
Hit FindHit(const std::vector<Canvas*>& bottomFirst, Vec2 screenPoint) {
  for (auto it = bottomFirst.rbegin(); it != bottomFirst.rend(); ++it) {
    Canvas* canvas = *it;
    if (SceneObject* hit = TopmostAt(canvas->object(), canvas->ScreenToLocal(screenPoint))) return {hit, canvas};
  }
  return {};
}

}  // namespace

UiSystem::UiSystem() { RegisterWidgetComponents(); }

void UiSystem::AddCanvas(Canvas& canvas) {
  // References to canvases that are gone are dropped here, and a canvas added twice is kept once.
  std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.emplace_back(&canvas);
}

void UiSystem::RemoveCanvas(Canvas& canvas) {
  std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c == &canvas; });
}

std::vector<Canvas*> UiSystem::CanvasesInDrawOrder() const {
  struct Entry {
    Canvas* canvas;
    std::vector<int> path;
  };
  // Paths are built once per canvas, so the comparisons in the sort need not walk the hierarchy
  // again.
  std::vector<Entry> entries;
  for (const Ref<Canvas>& ref : canvases_) {
    Canvas* c = ref.Get();
    if (c && c->Live() && c->isRoot()) entries.push_back({c, HierarchyPath(c->transform())});
  }
  std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.canvas->sortOrder() != b.canvas->sortOrder()) return a.canvas->sortOrder() < b.canvas->sortOrder();
    return a.path < b.path;
  });
  std::vector<Canvas*> out;
  out.reserve(entries.size());
  for (const Entry& e : entries) out.push_back(e.canvas);
  return out;
}

void UiSystem::Layout() {
  for (Canvas* canvas : CanvasesInDrawOrder()) {
    canvas->object().VisitSubtree(false, [](SceneObject& o) {
      if (auto* rt = o.Get<WidgetRect>()) (void)rt->rect();
      return true;
    });
  }
}

SceneObject* UiSystem::WidgetAt(Vec2 screenPoint) { return FindHit(CanvasesInDrawOrder(), screenPoint).object; }

PointerWidget* UiSystem::PointerWidgetAt(Vec2 screenPoint) {
  const Hit hit = FindHit(CanvasesInDrawOrder(), screenPoint);
  return hit.object ? PointerWidgetOf(*hit.object, *hit.canvas) : nullptr;
}

void UiSystem::DispatchPointer(Input& input, Scene& /*scene*/) {
  Layout();
  const bool down = input.pointerDown(), up = input.pointerUp(), held = input.pointerHeld();
  if (down && up && !held) {
    // Pressed and let go within the frame: a tap, as if over two frames.
    Press(input.pressPosition());
    Release(input.pointerPosition(), !input.pointerCanceled());
  } else {
    // When both edges arrive with the pointer still held, the release ends the old press and the
    // down starts a new one: the old gets neither a last drag nor a click, and the new gets no
    // drag in this frame.
    if (up && !down) Drag(input.pointerPosition());  // a slider takes where the pointer lifted
    if (up) Release(input.pointerPosition(), !input.pointerCanceled() && !down);
    if (down) Press(input.pressPosition());
    if (held && !down) Drag(input.pointerPosition());
  }
  activePointer_.reset();
  if (held || down || up) activePointer_ = input.pointerPosition();
}

bool UiSystem::IsPointerOverWidget() { return activePointer_ && WidgetAt(*activePointer_) != nullptr; }

void UiSystem::Press(Vec2 screenPoint) {
  if (pressed_) Release(screenPoint, /*allowClick=*/false);  // a press never seen to end
  PointerWidget* target = PointerWidgetAt(screenPoint);
  // Remembered even when the widget is not interactive, so that Release can find it and invoke
  // onRefused.
  pressed_ = target;
  if (!target) return;
  target->pressed_ = true;
  if (target->IsInteractive()) target->PointerPressed(screenPoint);
}

void UiSystem::Drag(Vec2 screenPoint) {
  PointerWidget* target = pressed_.Get();
  // Asked at each drag: a widget made non-interactive in mid-press gets no more drags but keeps
  // the press until Release.
  if (target && target->IsInteractive()) target->PointerDragged(screenPoint);
}

void UiSystem::Release(Vec2 screenPoint, bool allowClick) {
  PointerWidget* target = pressed_.Get();
  // This and the widget's own mark are cleared before any callback runs, so a click handler that
  // asks finds no press in progress.
  pressed_.Reset();
  if (!target) return;
  target->pressed_ = false;
  if (!allowClick || PointerWidgetAt(screenPoint) != target) return;
  // Interactivity is judged at the release, so a widget disabled since the press is refused rather
  // than clicked.
  if (!target->IsInteractive()) {
    if (target->Live()) target->onRefused.Invoke();
    return;
  }
  if (target->scene().hasRuntime()) {
    target->runtime().trace().Write("click", {{"kind", target->kindName()}, {"widget", PathName(target->object())}});
  }
  target->PointerClicked(screenPoint);
}

}  // namespace sf
