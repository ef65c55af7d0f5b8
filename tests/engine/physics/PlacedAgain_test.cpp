// A body's solid whose transform is set again to the local placement it already had keeps the
// volume it had; anything else that moved it in between (its parent, the body's step) still counts.
// The queries must always find it where its transform puts it now. A body set again to the pose it
// has is woken as any placement wakes it: the simulation's results hang on when bodies sleep.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

using PlacedAgainTest = PhysicsTest;

bool Finds(PhysicsWorld& physics, const Vec3& at, const Collider* collider) {
  auto found = physics.QuerySphere(at, 0.05f);
  return std::find(found.begin(), found.end(), collider) != found.end();
}

struct Case {
  std::string name;
  // Moves things around the collider's transform before it is set again to its own local values.
  std::function<void(SceneObject& body, SceneObject& part)> between;
};

TEST_F(PlacedAgainTest, ASolidSetAgainIsFoundWhereItsTransformPutsItNow) {
  const Case cases[] = {
      {"nothing else moved", [](SceneObject&, SceneObject&) {}},
      {"its body's object moved",
       [](SceneObject& body, SceneObject&) {
         body.transform().SetPosition({6, 3, -2});
       }},
      {"its body's object turned",
       [](SceneObject& body, SceneObject&) { body.transform().SetRotation(glm::angleAxis(1.1f, Vec3(0, 1, 0))); }},
      {"its body moved in a step",
       [this](SceneObject& body, SceneObject&) {
         body.Get<RigidBody>()->SetVelocity({40, 0, 0});
         RunSteps(3);
       }},
      {"it moved away and back",
       [this](SceneObject&, SceneObject& part) {
         const Vec3 at = part.transform().localPosition();
         part.transform().SetLocalPosition(at + Vec3(5, 0, 0));
         (void)physics().QuerySphere({0, 0, 0}, 1);
         part.transform().SetLocalPosition(at);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& body = Make("body-" + c.name, {0, 3, 0});
    auto* rb = body.Attach<RigidBody>();
    rb->SetUsesGravity(false);
    SceneObject& part = Make("part", {1, 3.5f, 0}, &body.transform());
    auto* capsule = part.Attach<CapsuleCollider>();
    capsule->SetCenter({0, 0.5f, 0});
    runtime.RunFrames(2);
    // Synced once from its transform: the placement the next sets repeat.
    part.transform().SetLocalRotation(part.transform().localRotation());
    (void)physics().QuerySphere({0, 0, 0}, 1);

    c.between(body, part);
    const Vec3 before = capsule->bounds().center;
    part.transform().SetLocalPosition(part.transform().localPosition());
    part.transform().SetLocalRotation(part.transform().localRotation());
    const Vec3 now = capsule->bounds().center;
    EXPECT_EQ(before, now);
    EXPECT_TRUE(Finds(physics(), now, capsule)) << now.x << ", " << now.y << ", " << now.z;
    scene().DestroyNow(&body);
  }
}

TEST_F(PlacedAgainTest, ABodysOwnSolidSetAgainAfterAStepIsFoundWhereTheStepLeftIt) {
  SceneObject& ball = Ball("ball", {0, 3, 0});
  ball.Get<RigidBody>()->SetUsesGravity(false);
  ball.Get<SphereCollider>()->SetCenter({0, 1, 0});
  runtime.RunFrames(2);
  ball.transform().SetPosition(ball.transform().position());
  (void)physics().QuerySphere({0, 0, 0}, 1);
  ball.Get<RigidBody>()->SetVelocity({0, 0, 50});
  RunSteps(4);
  ball.transform().SetPosition(ball.transform().position());
  const Vec3 now = ball.Get<SphereCollider>()->bounds().center;
  EXPECT_GT(now.z, 3.0f);
  EXPECT_TRUE(Finds(physics(), now, ball.Get<SphereCollider>()));
  EXPECT_FALSE(Finds(physics(), {0, 4, 0}, ball.Get<SphereCollider>()));
}

TEST_F(PlacedAgainTest, ARestingBodySetAgainToItsOwnPoseWakes) {
  const std::function<void(Transform&)> sets[] = {
      [](Transform& t) { t.SetPosition(t.position()); },
      [](Transform& t) { t.SetRotation(t.rotation()); },
  };
  Ground();
  for (const auto& set : sets) {
    SceneObject& ball = Ball("ball", {0, 0.5f, 0});
    auto* rb = ball.Get<RigidBody>();
    RunSteps(200);
    ASSERT_TRUE(rb->IsSleeping());
    // Synced once at rest, so the next set repeats the very pose the body has.
    ball.transform().SetPosition(ball.transform().position());
    (void)physics().QuerySphere({0, 0, 0}, 1);
    RunSteps(200);
    ASSERT_TRUE(rb->IsSleeping());
    set(ball.transform());
    (void)physics().QuerySphere({0, 0, 0}, 1);
    EXPECT_FALSE(rb->IsSleeping());
    EXPECT_TRUE(Finds(physics(), ball.transform().position(), ball.Get<SphereCollider>()));
    scene().DestroyNow(&ball);
  }
}

}  // namespace
}  // namespace sf::test
