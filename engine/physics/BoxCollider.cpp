/*
 * Keeps a box collider's size finite and non-negative, whether set by SetSize() or written as a
 * field, and builds its shape from it.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/assets/Fields.h"

namespace sf {

namespace {
bool GoodSize(const Vec3& s) {
  return std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.z) && s.x >= 0 && s.y >= 0 && s.z >= 0;
}
}  // namespace

void BoxCollider::Describe(ComponentType& type) {
  DescribeCollider(type);
  AddField(type, "size", &BoxCollider::size_);
}

void BoxCollider::SetSize(const Vec3& size) {
  if (!GoodSize(size)) {
    WarnBadValue("size", "the old size");
    return;
  }
  size_ = size;
  ShapeChanged();
}

ColliderShape BoxCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderKind::Box;
  s.center = center();
  s.size = size_;
  return s;
}

// Field values go straight into size_ without passing SetSize(), so they are checked here.
void BoxCollider::SanitizeFields() {
  if (!GoodSize(size_)) {
    WarnBadValue("size", "(1, 1, 1)");
    size_ = Vec3(1);
  }
}

}  // namespace sf
