// Overlap and ray queries: exact volumes, layer masks, triggers, and never a disabled collider or
// a hidden object.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf::test {
namespace {

using QueriesTest = PhysicsTest;
using NameList = std::vector<std::string>;

TEST_F(QueriesTest, OverlapSphereHonoursTheLayerMask) {
  for (int layer : {3, 4, 5}) Box("layer" + std::to_string(layer), {0, 0, 0}, {1, 1, 1}).SetLayer(layer);
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 1, LayerBit(3) | LayerBit(5))), (NameList{"layer3", "layer5"}));
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 1)), (NameList{"layer3", "layer4", "layer5"}));
  EXPECT_TRUE(physics().QuerySphere({0, 0, 0}, 1, LayerBit(7)).empty());
  // A layer changed by game code counts at once.
  scene().Find("layer4")->SetLayer(7);
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 1, LayerBit(7))), (NameList{"layer4"}));
}

TEST_F(QueriesTest, DisabledCollidersHiddenObjectsAndOptionallyTriggersAreSkipped) {
  Box("plain", {0, 0, 0}, {1, 1, 1});
  Box("trigger", {0, 0, 0}, {1, 1, 1}, true);
  Box("disabled", {0, 0, 0}, {1, 1, 1}).Get<BoxCollider>()->SetEnabled(false);
  Box("hidden", {0, 0, 0}, {1, 1, 1}).SetShown(false);
  SceneObject& parent = Make("hiddenParent", {0, 0, 0});
  Box("child", {0, 0, 0}, {1, 1, 1}, false, &parent.transform());
  Ball("body", {0, 0, 0}).SetShown(false);
  parent.SetShown(false);
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 2)), (NameList{"plain", "trigger"}));
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 2, kAllLayers, QueryTriggers::Ignore)), (NameList{"plain"}));
  EXPECT_EQ(Names(physics().QueryBox({0, 0, 0}, {1, 1, 1}, kIdentityRotation)), (NameList{"plain", "trigger"}));
  runtime.RunFrames(3);
  parent.SetShown(true);
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 2)), (NameList{"child", "plain", "trigger"}));
}

struct ShapeCase {
  const char* name;
  ColliderKind kind;
  Vec3 probe;  // centre of a ball of radius 0.5
  bool hits;
};

class SphereQueryTest : public PhysicsTest, public ::testing::WithParamInterface<ShapeCase> {};

// Every target is centred at the origin, turned 30° about z: box 2 × 1 × 1, ball of radius 1,
// capsule of radius 0.5 and height 3 along y.
void MakeTarget(PhysicsTest& test, SceneObject& o, ColliderKind kind) {
  (void)test;
  o.transform().SetEulerDegrees({0, 0, 30});
  switch (kind) {
    case ColliderKind::Box: o.Attach<BoxCollider>()->SetSize({2, 1, 1}); break;
    case ColliderKind::Sphere: o.Attach<SphereCollider>()->SetRadius(1); break;
    case ColliderKind::Capsule: {
      auto* c = o.Attach<CapsuleCollider>();
      c->SetRadius(0.5f);
      c->SetHeight(3);
      break;
    }
  }
}

TEST_P(SphereQueryTest, OverlapSphereTestsTheExactVolume) {
  const ShapeCase& c = GetParam();
  SceneObject& target = Make("target", {0, 0, 0});
  MakeTarget(*this, target, c.kind);
  EXPECT_EQ(physics().QuerySphere(c.probe, 0.5f).size(), c.hits ? 1u : 0u);
}

const float kS = 0.5f, kC = 0.8660254f;  // sin 30°, cos 30°

INSTANTIATE_TEST_SUITE_P(Volumes, SphereQueryTest,
                         ::testing::Values(
                             // Box: its long axis runs along (cos30, sin30, 0); its corner region is empty.
                             ShapeCase{"boxEnd", ColliderKind::Box, Vec3(kC, kS, 0) * 1.45f, true},
                             ShapeCase{"boxPastEnd", ColliderKind::Box, Vec3(kC, kS, 0) * 1.55f, false},
                             ShapeCase{"boxPastCorner", ColliderKind::Box,
                                       Vec3(kC, kS, 0) * 1.0f + Vec3(-kS, kC, 0) * 0.5f + Vec3(0.37f, 0.37f, 0), false},
                             ShapeCase{"ballNear", ColliderKind::Sphere, {1.45f, 0, 0}, true},
                             ShapeCase{"ballFar", ColliderKind::Sphere, {1.1f, 1.1f, 0}, false},
                             // Capsule: segment of half length 1 along (-sin30, cos30, 0), radius 0.5.
                             ShapeCase{"capsuleSide", ColliderKind::Capsule, Vec3(kC, kS, 0) * 0.95f, true},
                             ShapeCase{"capsuleOffSide", ColliderKind::Capsule, Vec3(kC, kS, 0) * 1.05f, false},
                             ShapeCase{"capsuleCap", ColliderKind::Capsule, Vec3(-kS, kC, 0) * 1.95f, true},
                             ShapeCase{"capsulePastCap", ColliderKind::Capsule, Vec3(-kS, kC, 0) * 2.05f, false}),
                         [](const auto& param) { return std::string(param.param.name); });

struct BoxCase {
  const char* name;
  ColliderKind kind;
  Vec3 at;
  float turn;  // of the query box about y, degrees
  bool hits;
};

class BoxQueryTest : public PhysicsTest, public ::testing::WithParamInterface<BoxCase> {};

// The query box is 4 long (x), 0.2 thin (z); turned 45° about y its long axis runs along
// (cos45, 0, -sin45). Targets are small: a 0.2 box, a ball of radius 0.1, a capsule lying along z.
TEST_P(BoxQueryTest, OverlapBoxIsOriented) {
  const BoxCase& c = GetParam();
  SceneObject& target = Make("target", c.at);
  switch (c.kind) {
    case ColliderKind::Box: target.Attach<BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f}); break;
    case ColliderKind::Sphere: target.Attach<SphereCollider>()->SetRadius(0.1f); break;
    case ColliderKind::Capsule: {
      auto* capsule = target.Attach<CapsuleCollider>();
      capsule->SetRadius(0.1f);
      capsule->SetHeight(0.6f);
      capsule->SetDirection(CapsuleAxis::Z);
      break;
    }
  }
  const auto found =
      physics().QueryBox({0, 0, 0}, {2, 0.5f, 0.1f}, EulerDegrees({0, c.turn, 0}), kAllLayers, QueryTriggers::Include);
  EXPECT_EQ(found.size(), c.hits ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Orientation, BoxQueryTest,
    ::testing::Values(BoxCase{"boxAlongUnturned", ColliderKind::Box, {1.5f, 0, 0}, 0, true},
                      BoxCase{"boxAlongTurnedAway", ColliderKind::Box, {1.5f, 0, 0}, 45, false},
                      BoxCase{"boxOnTurnedAxis", ColliderKind::Box, {1.06f, 0, -1.06f}, 45, true},
                      BoxCase{"ballOnTurnedAxis", ColliderKind::Sphere, {1.06f, 0, -1.06f}, 45, true},
                      BoxCase{"ballOffTurnedAxis", ColliderKind::Sphere, {1.06f, 0, 1.06f}, 45, false},
                      BoxCase{"capsuleReachesIn", ColliderKind::Capsule, {1.5f, 0, 0.35f}, 0, true},
                      BoxCase{"capsuleShortOf", ColliderKind::Capsule, {1.5f, 0, 0.45f}, 0, false},
                      BoxCase{"capsuleAcrossTurned", ColliderKind::Capsule, {1.06f, 0, -1.06f}, 45, true}),
    [](const auto& param) { return std::string(param.param.name); });

struct GroundCase {
  const char* name;
  ColliderKind kind;
  float turn;  // about z, degrees
  float expectedDistance;
  Vec3 expectedNormal;
};

class RaycastDownTest : public PhysicsTest, public ::testing::WithParamInterface<GroundCase> {};

// Ground tops at y = 0 under the origin: a box, a big ball, a capsule lying along x; and a box
// turned about z, whose top face then crosses the ray higher up.
TEST_P(RaycastDownTest, HitsTheGroundAtTheRightDistance) {
  const GroundCase& c = GetParam();
  switch (c.kind) {
    case ColliderKind::Box: {
      SceneObject& g = Make("ground", {0, -0.5f, 0});
      g.transform().SetEulerDegrees({0, 0, c.turn});
      g.Attach<BoxCollider>()->SetSize({6, 1, 6});
      break;
    }
    case ColliderKind::Sphere: Make("ground", {0, -5, 0}).Attach<SphereCollider>()->SetRadius(5); break;
    case ColliderKind::Capsule: {
      auto* capsule = Make("ground", {0, -0.5f, 0}).Attach<CapsuleCollider>();
      capsule->SetDirection(CapsuleAxis::X);
      capsule->SetHeight(8);
      break;
    }
  }
  RayHit hit;
  ASSERT_TRUE(physics().CastRay({0, 5, 0}, {0, -1, 0}, 100, kAllLayers, hit));
  EXPECT_EQ(hit.collider->object().name(), "ground");
  EXPECT_NEAR(hit.distance, c.expectedDistance, 1e-4f);
  EXPECT_NEAR(hit.point.y, 5 - c.expectedDistance, 1e-4f);
  EXPECT_NEAR(glm::length(hit.normal - c.expectedNormal), 0, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(Grounds, RaycastDownTest,
                         ::testing::Values(GroundCase{"box", ColliderKind::Box, 0, 5, {0, 1, 0}},
                                           GroundCase{"ball", ColliderKind::Sphere, 0, 5, {0, 1, 0}},
                                           GroundCase{"capsule", ColliderKind::Capsule, 0, 5, {0, 1, 0}},
                                           // centre at -0.5, top face 0.5 above it along the turned up axis
                                           GroundCase{"turnedBox",
                                                      ColliderKind::Box,
                                                      30,
                                                      5.5f - 0.5f / std::cos(glm::radians(30.0f)),
                                                      {-0.5f, 0.8660254f, 0}}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(QueriesTest, RaycastHonoursMaskDistanceAndItsStartingCollider) {
  SceneObject& ground = Ground();
  ground.SetLayer(9);
  SceneObject& soldier = Make("soldier", {0, 1, 0});
  soldier.Attach<CapsuleCollider>();
  RayHit hit;
  EXPECT_FALSE(physics().CastRay({0, 5, 0}, {0, -1, 0}, 100, ~LayerBit(9) & ~LayerBit(0), hit));
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FALSE(physics().CastRay({3, 5, 0}, {0, -1, 0}, 4.9f, kAllLayers, hit));
  EXPECT_TRUE(physics().CastRay({3, 5, 0}, {0, -1, 0}, 5, kAllLayers, hit));
  // From inside the soldier: the soldier is not hit, the ground below is.
  ASSERT_TRUE(physics().CastRay({0, 1, 0}, {0, -3, 0}, 10, kAllLayers, hit));
  EXPECT_EQ(hit.collider, ground.Get<BoxCollider>());
  EXPECT_NEAR(hit.distance, 1, 1e-5f);
  // From above: the soldier's head (at y = 2) is nearer than the ground.
  ASSERT_TRUE(physics().CastRay({0, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, soldier.Get<CapsuleCollider>());
  EXPECT_NEAR(hit.distance, 3, 1e-5f);
}

TEST_F(QueriesTest, BrokenQueriesFindNothingAndSaySo) {
  LogRecorder log;
  Box("box", {0, 0, 0}, {1, 1, 1});
  EXPECT_TRUE(physics().QuerySphere({0, 0, 0}, NAN).empty());
  EXPECT_TRUE(physics().QueryBox({0, 0, 0}, {1, 1, 1}, Quat(0, 0, 0, 0)).empty());
  RayHit hit;
  EXPECT_FALSE(physics().CastRay({0, 5, 0}, {0, 0, 0}, 10, kAllLayers, hit));
  EXPECT_EQ(log.Problems().size(), 3u);
}

TEST_F(QueriesTest, BadColliderSizesAreRefusedWithAWarning) {
  LogRecorder log;
  SceneObject& o = Make("o", {0, 0, 0});
  auto* sphere = o.Attach<SphereCollider>();
  sphere->SetRadius(-1);
  EXPECT_FLOAT_EQ(sphere->radius(), 0.5f);
  auto* box = o.Attach<BoxCollider>();
  box->SetSize({1, NAN, 1});
  EXPECT_EQ(box->size(), Vec3(1));
  EXPECT_EQ(log.Problems().size(), 2u);
  EXPECT_TRUE(log.CountProblems("radius") > 0);
}

}  // namespace
}  // namespace sf::test
