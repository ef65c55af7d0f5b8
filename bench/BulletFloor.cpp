/*
 * Builds a small Bullet world from the starting places of a squad and its enemies, then measures
 * how long its frames take. The constructor lays the road, the static capsules and the dynamic
 * bodies, and keeps each soldier's starting place as its slot. Frame advances a 60 Hz clock and,
 * when a physics step is owed, steers the soldiers before stepping. TimeFrames calls Frame
 * repeatedly and carries on from wherever the world already stands.
 */
#include "bench/BulletFloor.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>

#include "bench/GameLevel.h"
#include "engine/core/Clock.h"

namespace squadfire {

namespace {
// The layers of the game's squad bodies, enemies and road, as Bullet collision groups.
constexpr int kRoadGroup = 1 << 0;
constexpr int kSquadGroup = 1 << 9;
constexpr int kEnemyGroup = 1 << 10;
constexpr float kRadius = 0.3f;
// 1.6 - 2 * 0.3 leaves a cylinder of 1.0 between the two caps.
constexpr float kCylinder = 1.6f - 2 * kRadius;  // btCapsuleShape's height is its cylinder's
constexpr float kCentreUp = 0.8f;
constexpr float kSteer = 4.0f;  // 1/s: the velocity that closes the distance to the slot
constexpr float kMaxSpeed = 3.0f;
}  // namespace

// Bullet keeps plain pointers to the shapes and bodies, so World owns them all for as long as the
// dynamics world uses them.
struct BulletFloor::World {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btCapsuleShape capsule{kRadius, kCylinder};
  btCompoundShape soldierShape;
  std::unique_ptr<btBoxShape> roadShape;
  btCollisionObject road;
  std::vector<std::unique_ptr<btCollisionObject>> enemies;
  std::vector<std::unique_ptr<btRigidBody>> soldiers;
  std::vector<btVector3> slots;

  // The bodies are declared after the world and so are destroyed before it; they must leave it
  // here, while both still exist.
  ~World() {
    for (auto& s : soldiers) world.removeRigidBody(s.get());
    for (auto& e : enemies) world.removeCollisionObject(e.get());
    world.removeCollisionObject(&road);
  }
};

BulletFloor::BulletFloor(const std::vector<sf::Vec3>& squad, const std::vector<sf::Vec3>& enemies)
    : world_(std::make_unique<World>()) {
  World& w = *world_;
  w.world.setGravity(btVector3(0, -9.81f, 0));
  w.world.setForceUpdateAllAabbs(false);  // as the engine's world: static boxes are set once

  // The road: long enough under everyone, its top at y 0.
  float nearZ = 0;
  float farZ = 0;
  for (const sf::Vec3& p : squad) nearZ = std::min(nearZ, p.z), farZ = std::max(farZ, p.z);
  for (const sf::Vec3& p : enemies) nearZ = std::min(nearZ, p.z), farZ = std::max(farZ, p.z);
  // 20 m spare at each end: for z from 0 to 30 the road is 70 long, centred at 15, and runs from
  // -20 to 50.
  const float along = farZ - nearZ + 40;
  w.roadShape = std::make_unique<btBoxShape>(btVector3(3.5f, 0.2f, along / 2));
  w.roadShape->setMargin(0.04f);
  w.road.setCollisionShape(w.roadShape.get());
  w.road.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.2f, (nearZ + farZ) / 2)));
  w.world.addCollisionObject(&w.road, kRoadGroup, -1);

  for (const sf::Vec3& p : enemies) {
    auto e = std::make_unique<btCollisionObject>();
    e->setCollisionShape(&w.capsule);
    e->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y + kCentreUp, p.z)));
    w.world.addCollisionObject(e.get(), kEnemyGroup, -1);
    w.enemies.push_back(std::move(e));
  }

  // The child is raised by 0.8, so a soldier's origin is at its feet, where the slots are
  // measured.
  w.soldierShape.addChildShape(btTransform(btQuaternion::getIdentity(), btVector3(0, kCentreUp, 0)), &w.capsule);
  btVector3 inertia(0, 0, 0);
  w.soldierShape.calculateLocalInertia(1, inertia);
  for (const sf::Vec3& p : squad) {
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, &w.soldierShape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z));
    auto s = std::make_unique<btRigidBody>(info);
    s->setAngularFactor(btVector3(0, 0, 0));
    // Bullet pairs two bodies only if each one's mask accepts the other's group, so clearing the
    // squad bit keeps soldiers apart from one another but not from road or enemies.
    w.world.addRigidBody(s.get(), kSquadGroup, -1 & ~kSquadGroup);
    w.slots.emplace_back(p.x, 0, p.z);
    w.soldiers.push_back(std::move(s));
  }
}

BulletFloor::~BulletFloor() = default;

void BulletFloor::Frame() {
  time_ += 1.0 / 60.0;
  // With a 0.02 s step, six frames (0.1 s) owe five steps, and the first frame owes none. The 1e-9
  // keeps rounding from delaying a step that falls exactly on a frame.
  while (physicsTime_ + sf::Clock::kFixedStep <= time_ + 1e-9) {
    World& w = *world_;
    for (std::size_t i = 0; i < w.soldiers.size(); ++i) {
      btRigidBody& s = *w.soldiers[i];
      btVector3 to = (w.slots[i] - s.getWorldTransform().getOrigin()) * kSteer;
      to.setY(0);
      // Half a metre off gives 2 m/s; beyond 0.75 m the speed is held at 3.
      if (to.length2() > kMaxSpeed * kMaxSpeed) to *= kMaxSpeed / to.length();
      // The vertical speed is kept, so gravity and the road's contact still act.
      s.setLinearVelocity(btVector3(to.x(), s.getLinearVelocity().y(), to.z()));
      s.activate();
    }
    const auto dt = static_cast<btScalar>(sf::Clock::kFixedStep);
    // Zero substeps makes Bullet advance by exactly dt, without its own accumulator or
    // interpolation.
    w.world.stepSimulation(dt, 0, dt);
    physicsTime_ += sf::Clock::kFixedStep;
    ++steps_;
  }
}

double BulletFloor::TimeFrames(int episodes) {
  FrameTimer timer;
  for (int i = 0; i < episodes * FrameTimer::kEpisodeFrames; ++i) {
    const auto start = std::chrono::steady_clock::now();
    // Frames that owe no step are timed too, and steering counts as part of the cost.
    Frame();
    timer.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  return timer.MedianMs();
}

}  // namespace squadfire
