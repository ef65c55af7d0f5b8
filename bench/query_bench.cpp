// The engine's overlap-sphere query beside the plain Bullet call a programmer would make instead,
// on one scene: the real game's fight of 300 squad bodies against 60 enemies (GameLevel), held
// still while the queries are timed. The Bullet call walks the world's broadphase for the query's
// box, rejects objects whose broadphase filter group holds none of the asked layers, and tests
// the ball against each remaining object's shape as Bullet holds it.
//
// Each benchmark times both in turn over every squad body, many times, and reports the engine's
// time over Bullet's as one ratio measured in one run (the machine is noisy; a ratio of
// interleaved batches is not). Cases:
//   - a soldier's view (12 around it, enemies' layer): the squad's own bodies fill the box;
//   - the same, the soldier having been moved first (the game puts every soldier back on the
//     ground before its scan): the engine pushes the move into Bullet, the plain call moves the
//     Bullet body itself and updates its broadphase box;
//   - an enemy's view (15 around a squad body, the squad's layer): most of the box is the answer.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "bench/GameLevel.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/internal/WorldImpl.h"
#include "engine/scene/SceneObject.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {
namespace {

constexpr int kRounds = 20;
constexpr std::uint32_t kEnemyLayers = 1u << 10;
constexpr std::uint32_t kSquadLayers = 1u << 9;

// The ball against one Bullet shape placed at `t` (compound children one by one).
bool BallMeets(const btCollisionShape& shape, const btTransform& t, const btVector3& center, float radius) {
  switch (shape.getShapeType()) {
    case COMPOUND_SHAPE_PROXYTYPE: {
      const auto& compound = static_cast<const btCompoundShape&>(shape);
      for (int i = 0; i < compound.getNumChildShapes(); ++i) {
        if (BallMeets(*compound.getChildShape(i), t * compound.getChildTransform(i), center, radius)) return true;
      }
      return false;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      btVector3 along(0, 0, 0);
      along[capsule.getUpAxis()] = capsule.getHalfHeight();
      const btVector3 a = t(-along), b = t(along);
      const btVector3 ab = b - a;
      // A capsule of no height is a ball: its nearest point is its centre, not a division by zero.
      const btScalar length2 = ab.length2();
      const btScalar s =
          length2 > SIMD_EPSILON ? btClamped((center - a).dot(ab) / length2, btScalar(0), btScalar(1)) : btScalar(0);
      const btScalar reach = radius + capsule.getRadius();
      return (center - (a + ab * s)).length2() <= reach * reach;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar reach = radius + static_cast<const btSphereShape&>(shape).getRadius();
      return (center - t.getOrigin()).length2() <= reach * reach;
    }
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      const btVector3 local = t.invXform(center);
      btVector3 nearest = local;
      nearest.setMax(-half);
      nearest.setMin(half);
      return (local - nearest).length2() <= radius * radius;
    }
    default: return false;
  }
}

// The plain Bullet query.
struct BulletBall : btBroadphaseAabbCallback {
  btVector3 center;
  float radius = 0;
  std::uint32_t mask = 0;
  std::vector<const btCollisionObject*>* out = nullptr;
  bool process(const btBroadphaseProxy* proxy) override {
    if (!(static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask)) return true;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (BallMeets(*object->getCollisionShape(), object->getWorldTransform(), center, radius)) out->push_back(object);
    return true;
  }
};

// Bullet's own API for the same question: a ball-shaped object tested against the world
// (btCollisionWorld::contactTest), each object counted once however many contact points it gives.
struct BulletContacts : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* probe = nullptr;
  std::uint32_t mask = 0;
  std::vector<const btCollisionObject*>* out = nullptr;
  // Bullet's handles carry the query layers in their filter group (see the broadphase walk above).
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return (static_cast<std::uint32_t>(proxy->m_collisionFilterGroup) & mask) != 0;
  }
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                           const btCollisionObjectWrapper* second, int, int) override {
    // Bullet also reports points a hair apart (its contact breaking threshold): they do not touch.
    if (point.getDistance() > 0) return 0;
    // Bullet may hand the two objects either way round.
    const btCollisionObject* object = first->getCollisionObject();
    if (object == probe) object = second->getCollisionObject();
    if (out->empty() || out->back() != object) out->push_back(object);
    return 0;
  }
};

struct Case {
  float radius;
  std::uint32_t mask;
  bool moveFirst;
};

void TimeQueries(benchmark::State& state, const Case& c) {
  GameLevel level(299, 60);
  if (!level.ok()) {
    state.SkipWithError(level.error().c_str());
    return;
  }
  sf::PhysicsWorld& physics = level.runtime().physics();
  sf::detail::WorldImpl& world = physics.impl();
  std::vector<sf::Transform*> soldiers;
  std::vector<btRigidBody*> bodies;
  for (const auto& body : level.squad().rb) {
    if (!body) continue;
    soldiers.push_back(&body->transform());
    bodies.push_back(world.BulletBodyOf(*body));
  }
  std::vector<sf::Collider*> found;
  std::vector<const btCollisionObject*> bulletFound;
  BulletBall ball;
  ball.radius = c.radius;
  ball.mask = c.mask;
  ball.out = &bulletFound;
  btSphereShape probeShape(c.radius);
  btCollisionObject probe;
  probe.setCollisionShape(&probeShape);
  BulletContacts contacts;
  contacts.probe = &probe;
  contacts.mask = c.mask;
  contacts.out = &bulletFound;
  double engineSeconds = 0, bulletSeconds = 0, contactSeconds = 0;
  std::size_t engineHits = 0, bulletHits = 0, contactHits = 0, queries = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto start = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
      for (sf::Transform* t : soldiers) {
        if (c.moveFirst) {
          const sf::Vec3 p = t->position();
          t->SetPosition({p.x, 0, p.z});
        }
        physics.QuerySphere(t->position(), c.radius, found, c.mask);
        engineHits += found.size();
      }
    }
    const auto middle = Clock::now();
    for (int round = 0; round < kRounds; ++round) {
      for (btRigidBody* b : bodies) {
        if (c.moveFirst) {
          btTransform placed = b->getWorldTransform();
          placed.getOrigin().setY(0);
          b->setWorldTransform(placed);
          world.bulletWorld().updateSingleAabb(b);
        }
        ball.center = b->getWorldTransform().getOrigin();
        bulletFound.clear();
        const btVector3 reach(c.radius, c.radius, c.radius);
        world.broadphase().aabbTest(ball.center - reach, ball.center + reach, ball);
        bulletHits += bulletFound.size();
      }
    }
    const auto broadphaseEnd = Clock::now();
    // The soldiers stand where the rounds above put them: the contact test only asks.
    for (int round = 0; round < kRounds; ++round) {
      for (btRigidBody* b : bodies) {
        probe.getWorldTransform().setOrigin(b->getWorldTransform().getOrigin());
        bulletFound.clear();
        world.bulletWorld().contactTest(&probe, contacts);
        std::sort(bulletFound.begin(), bulletFound.end());
        contactHits +=
            static_cast<std::size_t>(std::unique(bulletFound.begin(), bulletFound.end()) - bulletFound.begin());
      }
    }
    const auto end = Clock::now();
    engineSeconds += std::chrono::duration<double>(middle - start).count();
    bulletSeconds += std::chrono::duration<double>(broadphaseEnd - middle).count();
    contactSeconds += std::chrono::duration<double>(end - broadphaseEnd).count();
    queries += soldiers.size() * kRounds;
  }
  const double n = static_cast<double>(queries);
  state.counters["engine_ns"] = engineSeconds / n * 1e9;
  state.counters["bullet_ns"] = bulletSeconds / n * 1e9;
  state.counters["engine_over_bullet"] = bulletSeconds > 0 ? engineSeconds / bulletSeconds : 0;
  state.counters["contact_ns"] = contactSeconds / n * 1e9;
  state.counters["engine_over_contact"] = contactSeconds > 0 ? engineSeconds / contactSeconds : 0;
  state.counters["engine_hits"] = static_cast<double>(engineHits) / n;
  state.counters["bullet_hits"] = static_cast<double>(bulletHits) / n;
  state.counters["contact_hits"] = static_cast<double>(contactHits) / n;
}

void BM_QuerySoldierView(benchmark::State& state) { TimeQueries(state, {12, kEnemyLayers, false}); }
void BM_QuerySoldierViewAfterMove(benchmark::State& state) { TimeQueries(state, {12, kEnemyLayers, true}); }
void BM_QueryEnemyView(benchmark::State& state) { TimeQueries(state, {15, kSquadLayers, false}); }
BENCHMARK(BM_QuerySoldierView)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QuerySoldierViewAfterMove)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QueryEnemyView)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
}  // namespace squadfire
