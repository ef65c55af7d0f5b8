#include "engine/ui/WidgetRect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/assets/Fields.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace sf {

namespace {

Canvas* RootCanvasOn(SceneObject& object) {
  Canvas* canvas = object.Get<Canvas>();
  return canvas && canvas->isRoot() ? canvas : nullptr;
}

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

}  // namespace

void WidgetRect::Describe(ComponentType& type) {
  AddField(type, "anchorMin", &WidgetRect::anchorMin_);
  AddField(type, "anchorMax", &WidgetRect::anchorMax_);
  AddField(type, "pivot", &WidgetRect::pivot_);
  AddField(type, "offset", &WidgetRect::offset_);
  AddField(type, "size", &WidgetRect::size_);
  AddField(type, "inSafeArea", &WidgetRect::inSafeArea_);
}

Rect WidgetRect::LocalRectOf(SceneObject& object) {
  if (Canvas* canvas = RootCanvasOn(object)) return canvas->rect();
  if (auto* rt = object.Get<WidgetRect>()) return rt->rect();
  return {};
}

template <class F>
void WidgetRect::Change(F&& change) {
  // Before Created() the inputs are only stored, so a prefab may set them in any order.
  if (synced_) Sync();
  change();
  if (synced_) Sync();
}

void WidgetRect::SetAnchorMin(Vec2 anchor) {
  Change([&] { anchorMin_ = anchor; });
}
void WidgetRect::SetAnchorMax(Vec2 anchor) {
  Change([&] { anchorMax_ = anchor; });
}
void WidgetRect::SetAnchors(Vec2 min, Vec2 max) {
  Change([&] {
    anchorMin_ = min;
    anchorMax_ = max;
  });
}
void WidgetRect::SetPivot(Vec2 pivot) {
  Change([&] { pivot_ = pivot; });
}
void WidgetRect::SetOffset(Vec2 position) {
  Change([&] { offset_ = position; });
}
void WidgetRect::SetSize(Vec2 size) {
  Change([&] { size_ = size; });
}

void WidgetRect::SetInSafeArea(bool inSafeArea) {
  Change([&] { inSafeArea_ = inSafeArea; });
}

void WidgetRect::SetWholeSize(Vec2 size) { SetSize(size - ParentRect().size() * (anchorMax_ - anchorMin_)); }

Vec2 WidgetRect::offset() const {
  Sync();
  return offset_;
}

Rect WidgetRect::ParentRect() const {
  if (Transform* parent = transform().parent()) {
    const Rect whole = LocalRectOf(parent->object());
    return inSafeArea_ ? InsideSafeArea(whole, *parent) : whole;
  }
  const Vec2 half = Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * 0.5f;
  return {-half, half};
}

Rect WidgetRect::InsideSafeArea(const Rect& parentRect, Transform& parent) const {
  Canvas* c = canvas();
  if (!c) return parentRect;
  const Rect safe = c->safeRect();
  if (safe == c->rect()) return parentRect;
  // The safe rectangle in the parent's space; only its y matters (the safe area is full width).
  const Mat4 canvasToParent = parent.WorldToLocal() * c->transform().LocalToWorld();
  const float bottom = (canvasToParent * Vec4(0, safe.min.y, 0, 1)).y;
  const float top = (canvasToParent * Vec4(0, safe.max.y, 0, 1)).y;
  Rect inside = parentRect;
  inside.min.y = std::max(inside.min.y, std::min(bottom, top));
  inside.max.y = std::min(inside.max.y, std::max(bottom, top));
  return inside.max.y > inside.min.y ? inside : parentRect;
}

void WidgetRect::Sync() const {
  if (RootCanvasOn(object())) return;  // the canvas places itself
  Place(ParentRect());
}

void WidgetRect::Place(const Rect& parentRect) const {
  Transform& t = transform();
  const Vec2 reference = parentRect.PointAt(glm::mix(anchorMin_, anchorMax_, pivot_));
  const Vec3 local = t.localPosition();
  // Someone moved the transform since we last placed it (a tween, a re-parent): where it is now
  // is the new anchored position.
  if (synced_ && t.version() != writtenVersion_) offset_ = Vec2(local) - reference;
  const Vec2 wanted = reference + offset_;
  if (Vec2(local) != wanted && Finite(wanted)) t.SetLocalPosition({wanted, local.z});
  writtenVersion_ = t.version();
  synced_ = true;
}

Rect WidgetRect::rect() const {
  if (Canvas* canvas = RootCanvasOn(object())) return canvas->rect();
  // The parent's rectangle once per level: reading it lays the parent out, and so on up the chain.
  const Rect parentRect = ParentRect();
  Place(parentRect);
  const Vec2 size = parentRect.size() * (anchorMax_ - anchorMin_) + size_;
  return Rect::FromMinSize(-size * pivot_, size);
}

Canvas* WidgetRect::canvas() const {
  Canvas* found = nullptr;
  for (Transform* t = &transform(); t; t = t->parent()) {
    if (Canvas* c = t->object().Get<Canvas>()) found = c;
  }
  return found;
}

namespace {

// Bounds of `local` carried by `m` into another space (ignoring depth).
Rect Bounds(const Rect& local, const Mat4& m) {
  const Vec2 corners[4] = {local.min, {local.max.x, local.min.y}, local.max, {local.min.x, local.max.y}};
  Rect out{Vec2(std::numeric_limits<float>::max()), Vec2(std::numeric_limits<float>::lowest())};
  for (const Vec2& c : corners) {
    const Vec2 p = Vec2(m * Vec4(c, 0, 1));
    out.min = glm::min(out.min, p);
    out.max = glm::max(out.max, p);
  }
  return out;
}

}  // namespace

Rect WidgetRect::canvasRect() const {
  const Rect local = rect();
  if (Canvas* c = canvas()) {
    const Mat4 toCanvas = c->transform().WorldToLocal() * transform().LocalToWorld();
    const Rect inCanvas = Bounds(local, toCanvas);
    const Vec2 half = c->size() * 0.5f;
    return {inCanvas.min + half, inCanvas.max + half};
  }
  // No canvas: the reference rectangle centred on the world origin stands in for one.
  const Rect inWorld = Bounds(local, transform().LocalToWorld());
  const Vec2 half = Vec2(Canvas::kReferenceWidth, Canvas::kReferenceHeight) * 0.5f;
  return {inWorld.min + half, inWorld.max + half};
}

Rect WidgetRect::screenRect() const {
  Canvas* c = canvas();
  if (!c) return {};
  const Rect units = canvasRect();
  return {c->CanvasToScreen(units.min), c->CanvasToScreen(units.max)};
}

std::optional<Vec2> WidgetRect::ScreenToLocal(Vec2 screenPoint) const {
  Canvas* c = canvas();
  if (!c) return std::nullopt;
  Sync();  // the chain of parents too: the transforms below must be current
  const Vec2 inCanvas = c->ScreenToLocal(screenPoint);
  const Vec4 world = c->transform().LocalToWorld() * Vec4(inCanvas, 0, 1);
  const Vec2 local = Vec2(transform().WorldToLocal() * world);
  if (!Finite(local)) return std::nullopt;
  return local;
}

bool WidgetRect::ContainsScreenPoint(Vec2 screenPoint) const {
  const Rect local = rect();  // lays out first, so the transform below is current
  const auto p = ScreenToLocal(screenPoint);
  return p && local.Contains(*p);
}

}  // namespace sf
