// Overlap queries for a few layers are answered from the query index: the same colliders, in the
// same order, as a walk of Bullet's broadphase gives. With the world's query checks on, every
// indexed query is also answered by the walk and a difference is an error line; these tests drive
// a crowded, changing world through many queries and expect none.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

constexpr int kSquad = 9;
constexpr int kEnemies = 10;
constexpr int kScenery = 3;

class QueryIndexTest : public PhysicsTest {
 protected:
  QueryIndexTest() {
    physics().SetQueryChecks(true);
    physics().SetLayersCollide(kSquad, kSquad, false);
    Ground();
    road = &Make("road", {0, 0, 0});
    // A crowd of bodies whose capsules stand off their origins (the soldiers' compound shapes),
    // a block of bodiless enemies carried by the road, some scenery and triggers.
    for (int i = 0; i < 120; ++i) {
      SceneObject& o = Make("soldier" + std::to_string(i), {Grid(i, 12, 0.7f), 0, Grid(i / 12, 10, 0.7f)});
      o.SetLayer(kSquad);
      auto* capsule = o.Attach<CapsuleCollider>();
      capsule->SetRadius(0.3f);
      capsule->SetHeight(1.6f);
      capsule->SetCenter({0, 0.8f, 0});
      o.Attach<RigidBody>()->SetFreeze(Freeze::Rotation);
      soldiers.push_back(&o);
    }
    for (int i = 0; i < 40; ++i) {
      SceneObject& o = Make("enemy" + std::to_string(i), {Grid(i, 10, 0.6f), 0.8f, 9 + static_cast<float>(i / 10)},
                            &road->transform());
      o.SetLayer(kEnemies);
      o.Attach<CapsuleCollider>()->SetRadius(0.3f);
      enemies.push_back(&o);
    }
    // Balls that fall onto the road among the enemies: moved by the simulation alone.
    for (int i = 0; i < 20; ++i) {
      SceneObject& o = Ball("ball" + std::to_string(i), {Grid(i, 10, 0.9f), 3 + 0.5f * static_cast<float>(i), 6}, 0.3f);
      o.SetLayer(kEnemies);
      balls.push_back(&o);
    }
    for (int i = 0; i < 12; ++i) {
      SceneObject& o = Box("rock" + std::to_string(i), {Grid(i, 4, 3), 0.5f, -6 + static_cast<float>(i)}, Vec3(1),
                           /*trigger=*/i % 3 == 0, &road->transform());
      o.SetLayer(kScenery);
    }
  }
  static float Grid(int i, int across, float step) { return (static_cast<float>(i % across) - across / 2.0f) * step; }

  /// Queries from every soldier and every enemy, for the other side, by ball and by box.
  void QueryEverything() {
    for (SceneObject* s : soldiers) {
      const Vec3 p = s->transform().position();
      physics().QuerySphere(p, 12, found, LayerBit(kEnemies) | LayerBit(kScenery));
      physics().QueryBox(p, Vec3(2, 1, 4), EulerDegrees({0, 30, 0}), found, LayerBit(kEnemies));
      ++queries;
    }
    for (SceneObject* e : enemies) {
      physics().QuerySphere(e->transform().position(), 15, found, LayerBit(kSquad), QueryTriggers::Ignore);
      ++queries;
    }
  }

  SceneObject* road = nullptr;
  std::vector<SceneObject*> soldiers, enemies, balls;
  std::vector<Collider*> found;
  int queries = 0;
};

TEST_F(QueryIndexTest, AnswersMatchTheBroadphaseWalkThroughMovesStepsAndLayerChanges) {
  LogRecorder log;
  for (int frame = 0; frame < 120; ++frame) {
    const float t = static_cast<float>(frame);
    // The road scrolls, the soldiers are put back on the ground and nudged, some turn; from frame
    // 70 everything the game moves stands still and comes to rest in the broadphase.
    const bool still = frame >= 70;
    if (!still) road->transform().SetPosition({0, 0, -0.05f * t});
    for (std::size_t i = 0; i < soldiers.size() && !still; ++i) {
      Transform& st = soldiers[i]->transform();
      const Vec3 p = st.position();
      st.SetPosition({p.x + 0.01f * std::sin(t + static_cast<float>(i)), 0, p.z});
      if (i % 7 == static_cast<std::size_t>(frame) % 7) st.SetEulerDegrees({0, t * 3, 0});
    }
    if (frame == 20) {
      for (int i = 0; i < 10; ++i) enemies[static_cast<std::size_t>(i)]->SetLayer(kSquad);  // captives join
    }
    if (frame == 30) {
      for (int i = 0; i < 20; i += 2) enemies[static_cast<std::size_t>(i)]->Get<Collider>()->SetEnabled(false);
    }
    if (frame == 40) {
      for (int i = 0; i < 6; ++i) soldiers[static_cast<std::size_t>(i)]->SetShown(false);
    }
    if (frame == 50) {
      // A soldier takes an enemy on its back: a body of colliders on two layers.
      enemies[39]->transform().SetParent(&soldiers[60]->transform());
    }
    if (frame == 60) {
      for (int i = 0; i < 6; ++i) soldiers[static_cast<std::size_t>(i)]->SetShown(true);
      for (int i = 0; i < 10; ++i) scene().Destroy(soldiers[static_cast<std::size_t>(100 + i)]);
    }
    QueryEverything();
    runtime.RunFrame();
    if (frame == 60) soldiers.resize(100);
  }
  EXPECT_GT(queries, 12000);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "query index")) << "an answer or its order differed";
}

TEST_F(QueryIndexTest, AnAskedLayerSeesExactlyItsColliders) {
  LogRecorder log;
  runtime.RunFrame();
  physics().QuerySphere({0, 0.8f, 9.5f}, 50, found, LayerBit(kEnemies));
  EXPECT_EQ(found.size(), enemies.size() + balls.size());
  enemies[3]->SetLayer(kScenery);  // no move, no step: the next query knows at once
  physics().QuerySphere({0, 0.8f, 9.5f}, 50, found, LayerBit(kEnemies));
  EXPECT_EQ(found.size(), enemies.size() + balls.size() - 1);
  physics().QuerySphere({0, 0.8f, 9.5f}, 50, found, LayerBit(kScenery));
  EXPECT_EQ(std::count(found.begin(), found.end(), enemies[3]->Get<Collider>()), 1);
  EXPECT_FALSE(log.Contains(LogLevel::Error, "query index"));
}

}  // namespace
}  // namespace sf::test
