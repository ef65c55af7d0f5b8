// WorldImpl: the Bullet side of the physics world. It owns the Bullet world and a record for every
// live collider and body, keeps them in step with their transforms, tracks which pairs touch, and
// answers the queries. The component hooks and PhysicsWorld call into it; nothing else does.
// Internal to engine/physics. Main thread only; never re-entered from Bullet (no callbacks but the
// pair filter, which only reads records).
//
// The work is split by phase: WorldImpl.cpp (set-up, the step, settings), WorldMembership.cpp
// (colliders and bodies joining and leaving), WorldBodyShape.cpp (a body's shape, mass and kind),
// WorldSync.cpp (transforms in and out), WorldEvents.cpp (pairs and their dispatch),
// WorldQueries.cpp (overlaps and rays).
#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Math.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RayHit.h"
#include "engine/physics/internal/LayerMatrix.h"
#include "engine/physics/internal/PairEvents.h"
#include "engine/physics/internal/PairFilter.h"
#include "engine/physics/internal/QueryIndex.h"
#include "engine/physics/internal/Records.h"
#include "engine/physics/internal/TransformIndex.h"

namespace sf {
class Runtime;
class Collider;
class RigidBody;
}  // namespace sf

namespace sf::detail {

class WorldImpl {
 public:
  explicit WorldImpl(Runtime& runtime);
  ~WorldImpl();
  WorldImpl(const WorldImpl&) = delete;
  WorldImpl& operator=(const WorldImpl&) = delete;

  // --- membership, from the components' hooks ---
  /// Puts a live collider in the world, in its nearest body or on its own.
  void JoinCollider(Collider& collider);
  /// Takes a collider out (no-op when it is not in).
  void LeaveCollider(Collider& collider);
  /// Out and in again: its pairs start over (the trigger flag changed).
  void RejoinCollider(Collider& collider);
  /// The collider's volume (centre or sizes) changed; its pairs go on.
  void ColliderShapeChanged(Collider& collider);
  /// Puts a live body in the world and gathers its colliders.
  void JoinBody(RigidBody& body);
  /// Takes a body out; its colliders go to the next body up or stand alone.
  void LeaveBody(RigidBody& body);
  /// The body's mass, kinematic flag, gravity flag or frozen axes changed.
  void BodySettingsChanged(RigidBody& body);

  // --- the step ---
  void Step(float dt);
  void DispatchEvents();
  /// Pushes transforms moved since the last look into the world.
  void SyncTransforms();
  /// SyncTransforms, only when some transform anywhere changed since the last look.
  void SyncIfMoved();

  // --- settings ---
  Vec3 gravity() const { return gravity_; }
  void SetGravity(const Vec3& gravity);
  void SetLayersCollide(int a, int b, bool collide);
  bool LayersCollide(int a, int b) const { return layers_.Collide(a, b); }

  // --- queries ---
  void QuerySphere(const Vec3& center, float radius, std::uint32_t mask, QueryTriggers triggers,
                   std::vector<Collider*>& out);
  void QueryBox(const Vec3& center, const Vec3& halfExtents, const Quat& rotation, std::uint32_t mask,
                QueryTriggers triggers, std::vector<Collider*>& out);
  bool CastRay(const Vec3& origin, const Vec3& direction, float maxDistance, std::uint32_t mask, QueryTriggers triggers,
               RayHit& out);
  /// See PhysicsWorld::SetQueryChecks.
  void SetQueryChecks(bool check) { checkQueries_ = check; }

  // --- the Bullet side as it is, for the benchmark that times the queries beside the calls
  // they wrap ---
  btDiscreteDynamicsWorld& bulletWorld() {
    JoinHeld();
    return *world_;
  }
  btDbvtBroadphase& broadphase() {
    JoinHeld();
    return *broadphase_;
  }
  /// The Bullet body of `body` (nullptr while it is out of the world).
  btRigidBody* BulletBodyOf(const RigidBody& body) const;

 private:
  // membership
  BodyRecord* BodyFor(const Collider& collider) const;
  void CreateOwnObject(ColliderRecord& record);
  void ComputeRelative(ColliderRecord& record, const BodyRecord& body) const;
  /// The same, with the collider's centre in the world already worked out.
  void ComputeRelative(ColliderRecord& record, const BodyRecord& body, const Vec3& worldCenter) const;
  void ReshapeBody(BodyRecord& body);
  void ApplyMass(BodyRecord& body);
  void ApplyGravity(BodyRecord& body);
  void ApplyFreeze(BodyRecord& body);
  void ReAdd(BodyRecord& body);
  void ReAdd(ColliderRecord& record);
  // Bullet's broadphase, kept in step with the query index: every object goes in and out of the
  // world, and has its box updated, through these.
  void AddToWorld(BodyRecord& body);
  void AddToWorld(ColliderRecord& record);
  void RemoveFromWorld(BodyRecord& body);
  void RemoveFromWorld(ColliderRecord& record);
  void UpdateBox(PairEntry& entry);
  /// Colliders of their own that join between two steps go into Bullet's broadphase as they come,
  /// up to this many: the seeded games are recorded on the tree that order builds (every shipped
  /// stage brings a few hundred at most). Past it they are held, and join together before the
  /// broadphase is next read (the step, a query), in an order that keeps its tree balanced:
  /// thousands arriving along the road in file order would grow it into a chain, one level per
  /// collider, and each join would walk all of it.
  static constexpr std::size_t kEagerJoins = 1024;
  /// Puts the held colliders into the broadphase.
  void JoinHeld();
  std::uint32_t QueryLayersOf(const BodyRecord& body) const;
  std::uint32_t QueryLayersOf(const ColliderRecord& record) const;
  /// Lists every object under its colliders' layers again if any object's layer changed.
  void RefreshQueryLayers();
  // queries
  template <class Test>
  void Overlap(const Vec3& min, const Vec3& max, std::uint32_t mask, std::vector<Collider*>& out, const Test& test);
  // sync
  /// Up to this many transform changes since the last look are re-read in the order they came.
  static constexpr unsigned long long kFewChanges = 64;
  void SyncIn();
  void SyncEverything();
  /// The records that hang on the transforms changed in [from, to), each once; false when some
  /// of those changes are no longer remembered.
  bool CollectChanged(unsigned long long from, unsigned long long to);
  void SyncChanged(unsigned long long from, unsigned long long to);
  void SyncBody(BodyRecord& body);
  void SyncCollider(ColliderRecord& record);
  void PrepareBodiesForStep(float dt);
  void SyncOut();
  void RestStillSolids();
  /// Puts the body at the pose; its solids' volumes follow unless `placeSolids` is false (a sync
  /// pass, which places every one of them next from its own transform).
  void TeleportBody(BodyRecord& body, const Vec3& position, const Quat& rotation, bool placeSolids = true);
  /// A sync that finds the body's transform set to the pose the body has: what TeleportBody tells
  /// Bullet, without placing the solids' volumes and query boxes again.
  void KeepBody(BodyRecord& body);
  void UpdateCollider(ColliderRecord& record, bool reshape);
  void PlaceOwnObject(ColliderRecord& record, const Vec3& center, const Quat& rotation);
  void FollowBody(ColliderRecord& member, const Vec3& position, const Quat& rotation, bool snapshot);
  // events
  void CollectPairs();
  Vec3 VelocityOf(const ColliderRecord& record) const;

  Runtime& runtime_;
  LayerMatrix layers_;
  PairFilter filter_{layers_};
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  TransformIndex index_;  // before the records: their watches unlist themselves from it
  QueryIndex queries_;
  std::uint64_t layerStamp_ = ~0ull;
  std::vector<PairEntry*> candidates_;
#ifdef NDEBUG
  bool checkQueries_ = false;
#else
  bool checkQueries_ = true;  // debug builds check every query
#endif
  std::vector<std::unique_ptr<ColliderRecord>> colliders_;
  std::vector<std::unique_ptr<BodyRecord>> bodies_;
  Vec3 gravity_{0, -9.81f, 0};
  std::uint32_t nextSerial_ = 0;
  unsigned long long syncedStamp_ = ~0ull;
  unsigned long long visitPass_ = 0;
  std::uint64_t layersCheckedStamp_ = ~0ull;  // object layers when every collider's was last compared
  std::vector<Collider*> rejoin_;
  std::size_t joinsSinceStep_ = 0;
  std::vector<ColliderRecord*> held_;  // in join order; nullptr where one left again
  std::size_t heldCount_ = 0;
  std::vector<BodyRecord*> changedBodies_;
  std::vector<ColliderRecord*> changedColliders_;
  // pairs
  std::vector<std::uint64_t> touching_;  // sorted keys of the pairs that touched last step
  std::vector<std::uint64_t> nextTouching_;
  std::vector<PairSample> samples_;
  std::vector<PendingEvent> pending_;
  std::vector<PendingEvent> dispatching_;
};

}  // namespace sf::detail
