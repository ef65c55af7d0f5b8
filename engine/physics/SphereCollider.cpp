/*
 * Gives a collider its ball shape and radius field, and keeps the radius finite and non-negative:
 * SetRadius refuses a bad value, SanitizeFields replaces one already stored.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/assets/Fields.h"

namespace sf {

void SphereCollider::Describe(ComponentType& type) {
  DescribeCollider(type);
  AddField(type, "radius", &SphereCollider::radius_);
}

void SphereCollider::SetRadius(float radius) {
  // NaN fails every comparison, so `radius < 0` alone would let it through.
  if (!std::isfinite(radius) || radius < 0) {
    WarnBadValue("radius", "the old radius");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

ColliderShape SphereCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderKind::Sphere;
  s.center = center();
  s.radius = radius_;
  return s;
}

void SphereCollider::SanitizeFields() {
  if (!std::isfinite(radius_) || radius_ < 0) {
    WarnBadValue("radius", "0.5");
    radius_ = 0.5f;
  }
}

}  // namespace sf
