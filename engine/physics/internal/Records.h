// The physics world's records of the colliders and bodies it mirrors, and what the pair filter
// reads from a Bullet object's user pointer. Internal to engine/physics.
//
// Every Bullet object's user pointer is a PairEntry: a ColliderRecord for a collider with its own
// Bullet object (a collider without a body, or any trigger), a BodyRecord for a body (whose solid
// colliders are its shape: one shape as is, or a compound).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/internal/TransformWatch.h"
#include "engine/physics/internal/WorldShape.h"

namespace sf {
class Collider;
class RigidBody;
class SceneObject;
}  // namespace sf

namespace sf::detail {

enum class EntryKind { Collider, Body };

struct ColliderRecord;

/// What decides whether two Bullet objects may pair.
struct PairEntry {
  EntryKind kind = EntryKind::Collider;
  /// Objects of the same owner never pair: a body's parts, or colliders of one bodiless object.
  const void* owner = nullptr;
  /// Bit per layer of the colliders it stands for.
  std::uint32_t layers = 0;
  /// A trigger volume: overlaps are reported, nothing is pushed.
  bool trigger = false;
  /// A body the simulation moves (not kinematic).
  bool dynamic = false;
  /// A body, or a collider that belongs to one (triggers only fire when a side has a body).
  bool attached = false;
  /// Stands for at least one solid collider.
  bool solid = false;
  /// The one collider this object stands for (nullptr: a body of several or none), so queries
  /// reach it without a detour.
  ColliderRecord* single = nullptr;
  /// The last partial sync that looked at this record (so it looks once).
  unsigned long long visited = ~0ull;
  /// Its Bullet object while that is in the world (the query index reads its broadphase leaf).
  btCollisionObject* bullet = nullptr;
  /// Where it waits in the world's held joins (WorldImpl::kEagerJoins), or -1.
  std::ptrdiff_t heldSlot = -1;
  /// The layers the query index lists it under (its colliders' layers as they are now), and where.
  std::uint32_t queryLayers = 0;
  int indexList = -1;
  std::size_t indexSlot = 0;
};

struct BodyRecord;

/// One live collider in the world. The fields the queries read come first.
struct ColliderRecord : PairEntry {
  /// Where the volume is now, for the queries.
  WorldShape geometry;
  /// Its object: the queries read its layer and whether it is active.
  const SceneObject* sceneObject = nullptr;
  Collider* collider = nullptr;
  /// The body it belongs to, or nullptr.
  BodyRecord* body = nullptr;
  /// Never reused: identifies this stay in the world in pair keys.
  std::uint32_t serial = 0;
  /// Place in the world's list.
  std::size_t index = 0;
  /// The object's layer when last looked at.
  int layer = 0;
  /// The lossy scale the shape was made for.
  Vec3 scale{1};
  ScaledShape scaled;
  std::unique_ptr<btCollisionShape> shape;
  /// Its own Bullet object: colliders without a body, and triggers.
  std::unique_ptr<btCollisionObject> object;
  /// Placement in its body's frame (members of a body).
  Vec3 relPosition{0};
  Quat relRotation{1, 0, 0, 0};
  TransformWatch watch;
  /// A solid without a body: awake (waking what it touches) while it moves.
  bool awake = false;
  bool movedThisStep = false;
  /// The geometry (and placement in the body) were last worked out by UpdateCollider from its
  /// transform with these local values, and nothing has placed it since: while the ancestors
  /// stand still, the transform set again to these same values changes nothing.
  bool placedFromTransform = false;
  Vec3 placedLocalPosition{0};
  Quat placedLocalRotation{1, 0, 0, 0};
  Vec3 placedLocalScale{1};
};

/// Where Bullet reads a kinematic body's target and writes a dynamic body's pose.
class MotionState : public btMotionState {
 public:
  void getWorldTransform(btTransform& out) const override { out = pose; }
  void setWorldTransform(const btTransform& in) override { pose = in; }
  btTransform pose = btTransform::getIdentity();
};

/// One live body in the world.
struct BodyRecord : PairEntry {
  RigidBody* component = nullptr;
  std::size_t index = 0;
  MotionState motion;
  btEmptyShape empty;
  std::unique_ptr<btCompoundShape> compound;
  std::unique_ptr<btRigidBody> rb;
  std::vector<ColliderRecord*> solids;
  std::vector<ColliderRecord*> triggers;
  /// The Bullet shape type the body was added to the world with (a change needs a re-add).
  int shapeType = -1;
  TransformWatch watch;
  /// Pose last taken from or written to the transform.
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 preStepVelocity{0};
  /// A queued move was applied this step: the pose goes out even if the step did not change it.
  bool writeBack = false;
  bool hasMovePosition = false;
  bool hasMoveRotation = false;
  Vec3 movePosition{0};
  Quat moveRotation{1, 0, 0, 0};
};

}  // namespace sf::detail
