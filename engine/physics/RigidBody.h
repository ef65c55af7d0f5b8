// RigidBody: makes its object move by the physics simulation. Its colliders are the colliders on
// its object and on descendants that have no nearer body (a compound body). After each physics
// step the simulated position and rotation are written to the transform; moving the transform
// from game code between steps teleports the body (its velocity is kept, no velocity is implied).
//
// A dynamic body falls (usesGravity), is pushed by contacts and forces and keeps its velocity. A
// kinematic body is moved only by MovePosition / MoveRotation (or by teleports) and pushes
// dynamic bodies out of its way. The body's origin is its object's position (its centre of mass).
// Main thread only. Settings made while the body is not in the world (hidden object) are kept and
// applied when it comes back.
#pragma once

#include "engine/math/Math.h"
#include "engine/physics/Freeze.h"
#include "engine/physics/Push.h"
#include "engine/scene/Component.h"

namespace sf {

namespace detail {
struct BodyRecord;
class WorldImpl;
}  // namespace detail

class RigidBody : public Component {
 public:
  /// Registers the prefab fields "mass", "drag", "angularDrag", "usesGravity", "kinematic" and
  /// "constraints" (the Freeze bits as an int).
  static void Describe(ComponentType& type);

  /// Kilograms (1 by default). Zero, negative or non-finite values are refused with a warning.
  float mass() const { return mass_; }
  void SetMass(float mass);

  /// World velocity in m/s. Frozen position axes read and stay 0. Kinematic bodies report how
  /// their last move went and ignore SetVelocity.
  Vec3 velocity() const;
  void SetVelocity(const Vec3& velocity);
  /// World angular velocity in radians per second (frozen rotation axes stay 0).
  Vec3 angularVelocity() const;
  void SetAngularVelocity(const Vec3& velocity);

  /// Kinematic: moved only by MovePosition/MoveRotation and teleports; no gravity, no forces.
  bool kinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);
  /// Whether the world's gravity pulls this body (true by default).
  bool usesGravity() const { return usesGravity_; }
  void SetUsesGravity(bool use);
  /// Axes the simulation may not change (none by default).
  Freeze freeze() const { return freeze_; }
  void SetFreeze(Freeze axes);

  /// Slows the velocity by the factor 1 / (1 + drag × step) every step (0 by default).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  /// The same for the angular velocity (0.05 by default).
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);

  /// Pushes the body through its centre (no turn). Ignored by kinematic bodies and while the
  /// body is not in the world.
  void ApplyPush(const Vec3& force, Push mode = Push::Force);
  /// Pushes the body away from `position`: full `force` there, falling linearly to none at
  /// `radius` from it (radius 0: full force at any distance). The push points from `position`
  /// lowered by `upwardsModifier` to the body, which lifts bodies when the modifier is positive.
  void ApplyExplosion(float force, const Vec3& position, float radius, float upwardsModifier = 0,
                      Push mode = Push::Force);

  /// Moves the body to `position` during the next physics step. A kinematic body sweeps there,
  /// pushing dynamic bodies on its way; a dynamic body is placed there.
  void MovePosition(const Vec3& position);
  /// Turns the body to `rotation` during the next physics step (as MovePosition).
  void MoveRotation(const Quat& rotation);

  /// Whether the simulation has put the body to rest (it wakes when touched or pushed).
  bool IsSleeping() const;
  /// Wakes a resting body.
  void WakeUp();
  /// Whether the body is in the physics world (live in a scene that has a runtime).
  bool inWorld() const { return record_ != nullptr; }

  /// Checks the designer-set values (bad ones are replaced, with a warning).
  void Created() final;
  /// Enters the physics world and gathers its colliders.
  void Shown() final;
  /// Leaves the physics world (keeping its velocity for its return); its colliders go to the
  /// next body up or stand alone.
  void Hidden() final;
  /// Leaves the physics world for good.
  void Destroyed() final;

 private:
  friend class detail::WorldImpl;
  detail::BodyRecord* record_ = nullptr;
  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool usesGravity_ = true;
  bool kinematic_ = false;
  Freeze freeze_ = Freeze::None;
  Vec3 velocity_{0};         // kept while out of the world
  Vec3 angularVelocity_{0};  // kept while out of the world
};

}  // namespace sf
