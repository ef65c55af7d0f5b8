// Collider: the base of every collider component (box, sphere, capsule). A collider gives its
// object a volume in the physics world: solid (bodies bounce off it) or a trigger (things pass
// through and TriggerEntered reports them).
//
// Which pairs count: a trigger with a solid or another trigger when either side has a body
// (colliders without bodies, like the road's pieces, never trigger each other); two solids when
// either side is a dynamic body (that is when ContactBegan comes). Layers the world's matrix
// keeps apart never pair at all.
//
// A collider belongs to the nearest RigidBody on its object or an ancestor (the body is then a
// compound of all its colliders); with no body it is moved by its transform every physics step.
// It takes its layer from its object, scales with the transform's lossy scale, and is in the world
// only while live (enabled and its object active in the hierarchy). Main thread only; do not
// change colliders from inside other threads' callbacks.
#pragma once

#include "engine/math/Bounds.h"
#include "engine/math/Math.h"
#include "engine/physics/ColliderShape.h"
#include "engine/scene/Component.h"

namespace sf {

class RigidBody;
namespace detail {
struct ColliderRecord;
class WorldImpl;
}  // namespace detail

class Collider : public Component {
 public:
  /// A trigger volume reports what enters it and stops nothing.
  bool trigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  /// Middle of the volume in the object's space.
  const Vec3& center() const { return center_; }
  void SetCenter(const Vec3& center);

  /// The body this collider moves with, while it is in the world (nullptr: none).
  RigidBody* attachedBody() const;
  /// Its object's layer (0..31).
  int layer() const;
  /// The world box around the volume where the transform is now.
  Bounds bounds() const;
  /// Whether the collider is in the physics world (live in a scene that has a runtime).
  bool inWorld() const { return record_ != nullptr; }

  /// The volume in local space (kind, centre and sizes before the object's scale).
  virtual ColliderShape LocalShape() const = 0;

  /// Checks the designer-set values (bad ones are replaced, with a warning).
  void Created() final;
  /// Enters the physics world.
  void Shown() final;
  /// Leaves the physics world; its pairs end.
  void Hidden() final;
  /// Leaves the physics world for good.
  void Destroyed() final;

 protected:
  /// Registers the fields every collider has ("trigger", "center"); kinds call it from Describe.
  static void DescribeCollider(ComponentType& type);
  /// Tells the world that the volume changed.
  void ShapeChanged();
  /// Replaces bad designer-set sizes with safe ones, with a warning (runs when created).
  virtual void SanitizeFields() {}
  /// Logs that `what` of this collider was bad and what was used instead.
  void WarnBadValue(const char* what, const char* replacement) const;

 private:
  friend class detail::WorldImpl;
  detail::ColliderRecord* record_ = nullptr;
  bool trigger_ = false;
  Vec3 center_{0};
};

}  // namespace sf
