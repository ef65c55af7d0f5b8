#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiSystem.h"

namespace sf {

void Canvas::Describe(ComponentType& type) {
  AddField(type, "sortOrder", &Canvas::sortOrder_);
  AddField(type, "heightMatch", &Canvas::match_);
  AddField(type, "fitReference", &Canvas::fit_);
  AddField(type, "safeTop", &Canvas::safeTop_);
  AddField(type, "safeBottom", &Canvas::safeBottom_);
}

namespace {
// Insets are at full size from this aspect (height over width) on: a phone of 9:19.5.
constexpr float kFullInsetAspect = 19.5f / 9.0f;
constexpr float kReferenceAspect = Canvas::kReferenceHeight / Canvas::kReferenceWidth;

float SafeInset(float value) { return std::isfinite(value) ? std::max(0.0f, value) : 0.0f; }
}  // namespace

void Canvas::SetSafeInsets(float top, float bottom) {
  safeTop_ = SafeInset(top);
  safeBottom_ = SafeInset(bottom);
}

void Canvas::SetHeightMatch(float match) { match_ = std::isfinite(match) ? std::clamp(match, 0.0f, 1.0f) : 0.0f; }

Vec2 Canvas::screenSize() const {
  if (!scene().hasRuntime()) return {kReferenceWidth, kReferenceHeight};
  const Screen& screen = runtime().screen();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

float Canvas::pixelsPerUnit() const {
  const Vec2 screen = screenSize();
  // Blending the logarithms keeps the blend fair: halving one side and doubling the other at 0.5
  // leaves the scale alone, which a linear blend would not.
  const float logW = std::log2(screen.x / kReferenceWidth);
  const float logH = std::log2(screen.y / kReferenceHeight);
  const float scale = fit_ ? std::exp2(std::min(logW, logH)) : std::exp2(logW + (logH - logW) * match_);
  return std::isfinite(scale) && scale > 0 ? scale : 1.0f;
}

Vec2 Canvas::size() const { return screenSize() / pixelsPerUnit(); }

Rect Canvas::rect() const {
  const Vec2 half = size() * 0.5f;
  return {-half, half};
}

Rect Canvas::safeRect() const {
  Rect r = rect();
  const Vec2 units = size();
  if (units.x <= 0) return r;
  const float aspect = units.y / units.x;
  const float share = std::clamp((aspect - kReferenceAspect) / (kFullInsetAspect - kReferenceAspect), 0.0f, 1.0f);
  if (!(share > 0)) return r;
  const float top = SafeInset(safeTop_) * share, bottom = SafeInset(safeBottom_) * share;
  // Never more than the screen holds: a squat canvas keeps at least its middle.
  if (top + bottom >= r.height()) return r;
  r.max.y -= top;
  r.min.y += bottom;
  return r;
}

bool Canvas::isRoot() const {
  for (Transform* t = transform().parent(); t; t = t->parent()) {
    if (t->object().Get<Canvas>()) return false;
  }
  return true;
}

void Canvas::Created() {
  SetHeightMatch(match_);  // a prefab's value, kept in range
  SetSafeInsets(safeTop_, safeBottom_);
  if (!scene().hasRuntime()) return;
  runtime().ui().AddCanvas(*this);
  registered_ = true;
}

void Canvas::Destroyed() {
  if (registered_) runtime().ui().RemoveCanvas(*this);
  registered_ = false;
}

}  // namespace sf
