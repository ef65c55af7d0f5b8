/*
 * Holds a capsule's radius, height and axis and hands them out as a ColliderShape. Values arrive
 * by two paths that share the same checks: prefab fields, which SanitizeFields repairs with
 * defaults, and setters, which refuse a bad value and keep the old one. An accepted setter value
 * ends in ShapeChanged, which reaches the physics world only while the collider is in it.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/assets/Fields.h"

namespace sf {

namespace {
bool GoodLength(float v) { return std::isfinite(v) && v >= 0; }
// A CapsuleAxis can hold an int with no enumerator, so a stored 3 or -1 must be caught here.
bool GoodAxis(CapsuleAxis a) { return static_cast<int>(a) >= 0 && static_cast<int>(a) <= 2; }
}  // namespace

void CapsuleCollider::Describe(ComponentType& type) {
  DescribeCollider(type);
  AddField(type, "radius", &CapsuleCollider::radius_);
  AddField(type, "height", &CapsuleCollider::height_);
  AddField(type, "direction", &CapsuleCollider::direction_);
}

void CapsuleCollider::SetRadius(float radius) {
  if (!GoodLength(radius)) {
    WarnBadValue("radius", "the old radius");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  if (!GoodLength(height)) {
    WarnBadValue("height", "the old height");
    return;
  }
  height_ = height;
  ShapeChanged();
}

void CapsuleCollider::SetDirection(CapsuleAxis axis) {
  if (!GoodAxis(axis)) {
    WarnBadValue("direction", "the old direction");
    return;
  }
  direction_ = axis;
  ShapeChanged();
}

ColliderShape CapsuleCollider::LocalShape() const {
  ColliderShape s;
  s.kind = ColliderKind::Capsule;
  s.center = center();
  s.radius = radius_;
  s.height = height_;
  s.axis = direction_;
  return s;
}

// Each field is repaired on its own: a NaN radius becomes 0.5 while a good height of 3 stays.
void CapsuleCollider::SanitizeFields() {
  if (!GoodLength(radius_)) {
    WarnBadValue("radius", "0.5");
    radius_ = 0.5f;
  }
  if (!GoodLength(height_)) {
    WarnBadValue("height", "2");
    height_ = 2;
  }
  if (!GoodAxis(direction_)) {
    WarnBadValue("direction", "y");
    direction_ = CapsuleAxis::Y;
  }
}

}  // namespace sf
