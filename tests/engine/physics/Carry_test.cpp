// Colliders without a body, and kinematic bodies, go where their transforms (and their parents')
// take them: the scrolling road carries them, and queries see the move at once.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

using CarryTest = PhysicsTest;

bool Finds(PhysicsWorld& physics, const Vec3& at, const Collider* collider) {
  auto found = physics.QuerySphere(at, 0.2f);
  return std::find(found.begin(), found.end(), collider) != found.end();
}

TEST_F(CarryTest, MovingTheRoadCarriesItsCollidersBeforeAndAfterAStep) {
  SceneObject& road = Make("road", {0, 0, 0});
  SceneObject& enemy = Box("enemy", {2, 0, 10}, {1, 1, 1}, false, &road.transform());
  const Collider* collider = enemy.Get<BoxCollider>();
  runtime.RunFrames(3);
  ASSERT_TRUE(Finds(physics(), {2, 0, 10}, collider));

  road.transform().SetPosition({0, 0, -7});  // a move of the parent only
  EXPECT_TRUE(Finds(physics(), {2, 0, 3}, collider)) << "queries see the move before the next step";
  EXPECT_FALSE(Finds(physics(), {2, 0, 10}, collider));

  RunSteps(2);
  road.transform().Translate({0, 0, -3});
  RunSteps(1);
  EXPECT_TRUE(Finds(physics(), {2, 0, 0}, collider));
  EXPECT_FALSE(Finds(physics(), {2, 0, 3}, collider));
}

TEST_F(CarryTest, QueriesSeeEveryMoveBetweenThemFewOrMany) {
  std::vector<Collider*> boxes;
  for (int i = 0; i < 100; ++i) {
    boxes.push_back(Box("box" + std::to_string(i), {static_cast<float>(i) * 3, 0, 0}, {1, 1, 1}).Get<BoxCollider>());
  }
  SceneObject& ball = Ball("ball", {0, 10, 0});
  runtime.RunFrames(3);
  // Many moves (more than the scene remembers one by one) before the next query.
  for (int i = 0; i < 100; ++i) boxes[i]->transform().Translate({0, 0, 50});
  for (int i = 0; i < 100; i += 9) {
    EXPECT_TRUE(Finds(physics(), {static_cast<float>(i) * 3, 0, 50}, boxes[i])) << i;
    EXPECT_FALSE(Finds(physics(), {static_cast<float>(i) * 3, 0, 0}, boxes[i])) << i;
  }
  // One move between two queries, of a collider and of a body.
  boxes[7]->transform().Translate({0, 0, 5});
  EXPECT_TRUE(Finds(physics(), {21, 0, 55}, boxes[7]));
  ball.transform().SetPosition({-30, 0, 0});
  EXPECT_TRUE(Finds(physics(), {-30, 0, 0}, ball.Get<SphereCollider>()));
  EXPECT_FALSE(Finds(physics(), {21, 0, 50}, boxes[7]));
}

TEST_F(CarryTest, ATurnedParentTurnsItsChildColliders) {
  SceneObject& road = Make("road", {0, 0, 0});
  SceneObject& post = Box("post", {4, 0, 0}, {1, 1, 1}, false, &road.transform());
  const Collider* collider = post.Get<BoxCollider>();
  road.transform().SetEulerDegrees({0, 90, 0});
  const Vec3 now = post.transform().position();
  EXPECT_GT(glm::length(now - Vec3(4, 0, 0)), 3.0f);
  EXPECT_TRUE(Finds(physics(), now, collider));
  EXPECT_FALSE(Finds(physics(), {4, 0, 0}, collider));
}

TEST_F(CarryTest, AKinematicBodyUnderAMovingParentComesAlong) {
  SceneObject& road = Make("road", {0, 0, 0});
  SceneObject& car = Make("car", {0, 0, 5}, &road.transform());
  auto* collider = car.Attach<SphereCollider>();
  car.Attach<RigidBody>()->SetKinematic(true);
  RunSteps(2);
  road.transform().SetPosition({0, 0, 20});
  EXPECT_TRUE(Finds(physics(), {0, 0, 25}, collider));
  RunSteps(2);
  EXPECT_NEAR(car.transform().position().z, 25, 1e-4f);
  EXPECT_TRUE(Finds(physics(), {0, 0, 25}, collider));
}

TEST_F(CarryTest, CollidersScaleWithTheLossyScale) {
  SceneObject& parent = Make("parent", {0, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  SceneObject& ball = Make("ball", {0, 0, 0}, &parent.transform());
  auto* sphere = ball.Attach<SphereCollider>();
  sphere->SetRadius(1);
  EXPECT_TRUE(Finds(physics(), {1.9f, 0, 0}, sphere));  // radius 2 after the scale, + 0.2 reach
  parent.transform().SetLocalScale({1, 1, 1});
  EXPECT_FALSE(Finds(physics(), {1.9f, 0, 0}, sphere));
  EXPECT_TRUE(Finds(physics(), {1.1f, 0, 0}, sphere));
  EXPECT_NEAR(sphere->bounds().max().x, 1, 1e-5f);
}

TEST_F(CarryTest, ABallRestingOnAMovingPlatformMovesWithIt) {
  SceneObject& platform = Box("platform", {0, -0.5f, 0}, {4, 1, 4});
  SceneObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.Get<RigidBody>()->SetFreeze(Freeze::PositionX | Freeze::PositionZ);
  RunSteps(200);
  ASSERT_TRUE(ball.Get<RigidBody>()->IsSleeping());
  // Lifting the platform under the resting ball wakes it and pushes it up.
  for (int i = 0; i < 20; ++i) {
    platform.transform().Translate({0, 0.05f, 0});
    RunSteps(1);
  }
  EXPECT_GT(ball.transform().position().y, 1.3f);
}

}  // namespace
}  // namespace sf::test
