/*
 * Keeps a body's settings and velocities in fields and carries them to its Bullet body while
 * record_ is set. Setters check and store a value first; velocities then go straight to Bullet,
 * while mass, gravity, kinematic and freeze changes go through BodySettingsChanged. Pushes and
 * move requests need a body in the world and are dropped without one. MovePosition and
 * MoveRotation only leave a request in the record, for the physics step to carry out.
 */
#include "engine/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/internal/Convert.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

namespace {

bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Zeroes the components whose flag is in `freeze`; the caller passes either the position or the
// rotation flags. With PositionY frozen, (3, 4, 5) becomes (3, 0, 5).
Vec3 Mask(const Vec3& v, Freeze freeze, Freeze x, Freeze y, Freeze z) {
  return {Has(freeze, x) ? 0 : v.x, Has(freeze, y) ? 0 : v.y, Has(freeze, z) ? 0 : v.z};
}

}  // namespace

void RigidBody::Describe(ComponentType& type) {
  AddField(type, "mass", &RigidBody::mass_);
  AddField(type, "drag", &RigidBody::drag_);
  AddField(type, "angularDrag", &RigidBody::angularDrag_);
  AddField(type, "usesGravity", &RigidBody::usesGravity_);
  AddField(type, "kinematic", &RigidBody::kinematic_);
  AddField(type, "constraints", &RigidBody::freeze_);
}

void RigidBody::Created() {
  auto warn = [this](const char* what, const char* replacement) {
    Log::Warning("RigidBody on \"" + object().name() + "\": bad " + what + ", using " + replacement);
  };
  // Written as !(mass_ > 0) so that NaN, which fails every comparison, is caught too. Zero must
  // not pass, since Bullet treats a body of zero mass as static.
  if (!(mass_ > 0) || !std::isfinite(mass_)) {
    warn("mass", "1");
    mass_ = 1;
  }
  if (!(drag_ >= 0) || !std::isfinite(drag_)) {
    warn("drag", "0");
    drag_ = 0;
  }
  if (!(angularDrag_ >= 0) || !std::isfinite(angularDrag_)) {
    warn("angular drag", "0.05");
    angularDrag_ = 0.05f;
  }
  // Drops bits that stand for no axis: 0x42 becomes 0x02, which is PositionY.
  freeze_ = freeze_ & Freeze::All;
}

void RigidBody::Shown() {
  if (scene().hasRuntime()) runtime().physics().impl().JoinBody(*this);
}

void RigidBody::Hidden() {
  if (record_) runtime().physics().impl().LeaveBody(*this);
}

void RigidBody::Destroyed() {
  if (record_) runtime().physics().impl().LeaveBody(*this);
}

void RigidBody::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": mass " + std::to_string(mass) + " refused");
    return;
  }
  mass_ = mass;
  if (record_) runtime().physics().impl().BodySettingsChanged(*this);
}

// While the body is in the world Bullet holds the current velocity, as contacts and gravity change
// it there; velocity_ answers only outside it.
Vec3 RigidBody::velocity() const { return record_ ? detail::ToVec3(record_->rb->getLinearVelocity()) : velocity_; }

void RigidBody::SetVelocity(const Vec3& velocity) {
  if (!Finite(velocity)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": velocity must be finite");
    return;
  }
  // Masked before it is stored, so a frozen axis also stays 0 in the value kept while out of the
  // world.
  velocity_ = Mask(velocity, freeze_, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
  if (record_ && !kinematic_) {
    record_->rb->setLinearVelocity(detail::ToBt(velocity_));
    // Bullet does not move a sleeping body, so a new velocity would have no effect until something
    // else woke it.
    record_->rb->activate(true);
  }
}

Vec3 RigidBody::angularVelocity() const {
  return record_ ? detail::ToVec3(record_->rb->getAngularVelocity()) : angularVelocity_;
}

void RigidBody::SetAngularVelocity(const Vec3& velocity) {
  if (!Finite(velocity)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": angular velocity must be finite");
    return;
  }
  angularVelocity_ = Mask(velocity, freeze_, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
  if (record_ && !kinematic_) {
    record_->rb->setAngularVelocity(detail::ToBt(angularVelocity_));
    record_->rb->activate(true);
  }
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  if (record_) runtime().physics().impl().BodySettingsChanged(*this);
}

void RigidBody::SetUsesGravity(bool use) {
  if (usesGravity_ == use) return;
  usesGravity_ = use;
  if (record_) runtime().physics().impl().BodySettingsChanged(*this);
}

void RigidBody::SetFreeze(Freeze axes) {
  // Masked before the comparison, so stray bits alone do not count as a change.
  axes = axes & Freeze::All;
  if (freeze_ == axes) return;
  freeze_ = axes;
  // The stored speed on a newly frozen axis is lost; unfreezing the axis later does not bring it
  // back.
  velocity_ = Mask(velocity_, freeze_, Freeze::PositionX, Freeze::PositionY, Freeze::PositionZ);
  angularVelocity_ = Mask(angularVelocity_, freeze_, Freeze::RotationX, Freeze::RotationY, Freeze::RotationZ);
  if (record_) runtime().physics().impl().BodySettingsChanged(*this);
}

void RigidBody::SetDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": drag " + std::to_string(drag) + " refused");
    return;
  }
  // Only the field changes; unlike SetMass, this neither notifies the world nor wakes the body.
  drag_ = drag;
}

void RigidBody::SetAngularDrag(float drag) {
  if (!(drag >= 0) || !std::isfinite(drag)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": angular drag " + std::to_string(drag) + " refused");
    return;
  }
  angularDrag_ = drag;
}

void RigidBody::ApplyPush(const Vec3& force, Push mode) {
  // Tested before the finite check, so a bad vector on a kinematic or absent body is dropped
  // without a warning.
  if (!record_ || kinematic_) return;
  if (!Finite(force)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": force must be finite");
    return;
  }
  btRigidBody& rb = *record_->rb;
  switch (mode) {
    case Push::Force: rb.applyCentralForce(detail::ToBt(force)); break;
    // Bullet divides a force by the mass, so multiplying first cancels it: mass 4 and acceleration
    // 3 give a force of 12, which accelerates the body by 3 again.
    case Push::Acceleration: rb.applyCentralForce(detail::ToBt(force * mass_)); break;
    case Push::Impulse: rb.applyCentralImpulse(detail::ToBt(force)); break;
    // The same for an impulse: mass 4 and a change of 2 m/s give an impulse of 8, which Bullet
    // turns back into 2 m/s.
    case Push::VelocityChange: rb.applyCentralImpulse(detail::ToBt(force * mass_)); break;
  }
  rb.activate(true);
}

void RigidBody::ApplyExplosion(float force, const Vec3& position, float radius, float upwardsModifier, Push mode) {
  if (!std::isfinite(force) || !std::isfinite(radius) || !std::isfinite(upwardsModifier) || !Finite(position)) {
    Log::Warning("RigidBody on \"" + object().name() + "\": explosion values must be finite");
    return;
  }
  const Vec3 center = transform().position();
  const float distance = glm::length(center - position);
  // The range is measured from the real position, not the lowered one. A zero or negative radius
  // skips this test and gives full force everywhere.
  if (radius > 0 && distance > radius) return;
  // With radius 10 and the body 4 away the falloff is 0.6, so a force of 50 pushes with 30.
  const float falloff = radius > 0 ? 1 - distance / radius : 1;
  // Lowering the source adds the modifier to the direction's y. For a source at the origin, a body
  // at (3, 0, 0) and a modifier of 4 this is (3, 4, 0), normalised to (0.6, 0.8, 0).
  Vec3 direction = center - (position - Vec3(0, upwardsModifier, 0));
  const float length = glm::length(direction);
  direction = length > 1e-6f ? direction / length : kUp;  // at the very centre: straight up
  ApplyPush(direction * (force * falloff), mode);
}

// Requests do not add up: a second call before the step replaces the first target. A non-finite
// position is ignored without a warning.
void RigidBody::MovePosition(const Vec3& position) {
  if (!record_ || !Finite(position)) return;
  record_->hasMovePosition = true;
  record_->movePosition = position;
}

void RigidBody::MoveRotation(const Quat& rotation) {
  if (!record_) return;
  const float n = glm::dot(rotation, rotation);
  // n is the squared length, so this refuses quaternions shorter than about 1e-6, which have no
  // usable direction to normalise, as well as NaN and infinity.
  if (!(n > 1e-12f) || !std::isfinite(n)) return;
  record_->hasMoveRotation = true;
  record_->moveRotation = glm::normalize(rotation);
}

// A body outside the world counts as not sleeping.
bool RigidBody::IsSleeping() const { return record_ && !record_->rb->isActive(); }

void RigidBody::WakeUp() {
  if (record_) record_->rb->activate(true);
}

}  // namespace sf
