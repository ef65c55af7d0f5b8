/*
 * Ties a collider's settings and its live/hidden state to the physics world. Shown joins the
 * world, Hidden and Destroyed leave it, and a non-null record_ marks the time between. Setters
 * store their value first and then notify the world if record_ is set, so outside the world they
 * change only the field. The concrete kind supplies its volume through LocalShape and its own
 * checks through SanitizeFields.
 */
#include "engine/physics/Collider.h"

#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/Records.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void Collider::DescribeCollider(ComponentType& type) {
  AddField(type, "trigger", &Collider::trigger_);
  AddField(type, "center", &Collider::center_);
}

void Collider::SetTrigger(bool trigger) {
  // Rejoining restarts the collider's pairs, so setting the same value again must not get that
  // far.
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  // Solid and trigger volumes live differently in the world; the collider's pairs start over.
  if (record_) runtime().physics().impl().RejoinCollider(*this);
}

void Collider::SetCenter(const Vec3& center) {
  if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(center.z)) {
    WarnBadValue("center", "the old centre");
    return;
  }
  center_ = center;
  ShapeChanged();
}

RigidBody* Collider::attachedBody() const { return record_ && record_->body ? record_->body->component : nullptr; }

int Collider::layer() const { return object().layer(); }

// Works from the current transform and not from record_, so it also answers for a collider outside
// the world. The centre is placed by ToWorldPoint, the sizes are scaled by ScaleShape.
Bounds Collider::bounds() const {
  const Transform& t = transform();
  const ColliderShape local = LocalShape();
  const detail::WorldShape placed =
      detail::PlaceShape(detail::ScaleShape(local, t.worldScale()), t.ToWorldPoint(local.center), t.rotation());
  return Bounds::FromMinMax(placed.min, placed.max);
}

void Collider::ShapeChanged() {
  if (record_) runtime().physics().impl().ColliderShapeChanged(*this);
}

void Collider::WarnBadValue(const char* what, const char* replacement) const {
  Log::Warning(type().name() + " on \"" + object().name() + "\": bad " + what + ", using " + replacement);
}

void Collider::Created() {
  // One bad component resets the whole centre: (1, NaN, 3) becomes (0, 0, 0).
  if (!std::isfinite(center_.x) || !std::isfinite(center_.y) || !std::isfinite(center_.z)) {
    WarnBadValue("center", "(0, 0, 0)");
    center_ = Vec3(0);
  }
  SanitizeFields();
}

void Collider::Shown() {
  // In a scene without a runtime the collider does not join here, as there is no world to reach.
  if (scene().hasRuntime()) runtime().physics().impl().JoinCollider(*this);
}

void Collider::Hidden() {
  if (record_) runtime().physics().impl().LeaveCollider(*this);
}

void Collider::Destroyed() {
  if (record_) runtime().physics().impl().LeaveCollider(*this);
}

}  // namespace sf
