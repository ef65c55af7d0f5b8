// Bodies: gravity, frozen axes, resting on colliders, teleports, kinematic moves, explosions and
// compound bodies, driven through the main loop.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/LogRecorder.h"

namespace sf::test {
namespace {

using BodiesTest = PhysicsTest;

// Drives rigid bodies through fixed steps of 0.02 s and compares the results with step-by-step
// arithmetic. Tests build objects with the fixture's helpers, set up the RigidBody, call RunSteps,
// then read the transform and the velocity. Setting a transform is a teleport that implies no
// velocity; MovePosition waits for the next step, where a kinematic body sweeps to its target and
// a dynamic one is placed there.
TEST_F(BodiesTest, ABodyFallsWithGravityStepByStep) {
  SceneObject& ball = Ball("ball", {0, 100, 0});
  SceneObject& floating = Ball("floating", {5, 100, 0});
  floating.Get<RigidBody>()->SetUsesGravity(false);
  RunSteps(25);
  // One step of the integrator: v += g dt, then y += v dt.
  const float dt = 0.02f, g = 9.81f;
  // Velocity is updated before position, so step i falls g * dt * dt * i, and 25 steps sum to 325
  // of these: 1.275 m. The continuous formula gives 1.226 m, well outside the tolerance.
  const int k = 25;
  EXPECT_NEAR(ball.Get<RigidBody>()->velocity().y, -g * dt * k, 1e-3f);
  EXPECT_NEAR(ball.transform().position().y, 100 - g * dt * dt * k * (k + 1) / 2, 1e-3f);
  EXPECT_FLOAT_EQ(floating.transform().position().y, 100);
}

TEST_F(BodiesTest, ABallComesToRestOnTheGround) {
  Ground();
  SceneObject& ball = Ball("ball", {0, 3, 0}, 0.5f);
  // 150 steps are 3 s; the 2.5 m drop takes about 0.7 s, and the rest is time to settle.
  RunSteps(150);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  EXPECT_LT(glm::length(ball.Get<RigidBody>()->velocity()), 0.05f);
}

// Gravity along +z leaves the height alone. Ten steps move the ball 5 * 0.02 * 0.02 * 55 = 0.11 m,
// over the 0.05 asked for.
TEST_F(BodiesTest, WorldGravityCanChange) {
  physics().SetGravity({0, 0, 5});
  SceneObject& ball = Ball("ball", {0, 0, 0});
  RunSteps(10);
  EXPECT_NEAR(ball.transform().position().y, 0, 1e-5f);
  EXPECT_GT(ball.transform().position().z, 0.05f);
}

// One row of the freeze table: a setup and what must stay put after 20 steps. A holds flag is true
// for an axis that is frozen and also for one that nothing pushes. Gravity stays on, so holdsY is
// true just where the height is frozen.
struct FreezeCase {
  const char* name;
  Freeze freeze;
  Vec3 velocity;
  Vec3 angularVelocity;
  bool holdsX, holdsY, holdsZ, holdsRotation;
};

class FreezeTest : public PhysicsTest, public ::testing::WithParamInterface<FreezeCase> {};

TEST_P(FreezeTest, FrozenAxesHoldWhileOthersMove) {
  const FreezeCase& c = GetParam();
  SceneObject& o = Make("body", {1, 50, 2});
  o.Attach<CapsuleCollider>();
  auto* body = o.Attach<RigidBody>();
  body->SetFreeze(c.freeze);
  body->SetVelocity(c.velocity);
  body->SetAngularVelocity(c.angularVelocity);
  RunSteps(20);
  const Vec3 p = o.transform().position();
  // Compared exactly and in both directions: a held axis may not drift even by rounding, and a
  // free one must have left its start value.
  EXPECT_EQ(p.x == 1, c.holdsX) << p.x;
  EXPECT_EQ(p.y == 50, c.holdsY) << p.y;
  EXPECT_EQ(p.z == 2, c.holdsZ) << p.z;
  // The dot product of two unit quaternions is the cosine of half the angle between them; abs is
  // needed because q and -q are the same rotation. A spin of 4 rad/s for 0.4 s turns 1.6 rad,
  // giving about 0.7, far from 1.
  const bool still = std::abs(glm::dot(o.transform().rotation(), kIdentityRotation)) > 1 - 1e-6f;
  EXPECT_EQ(still, c.holdsRotation);
  // A frozen height must not gather speed either: 20 steps of gravity would otherwise add up to
  // about 3.9 m/s, waiting for the axis to be freed.
  if (c.holdsY) {
    EXPECT_EQ(body->velocity().y, 0);
  }
}

// The last two rows share one freeze and differ in spin: about x and y it is held, about z it
// turns the body. The names become part of the test names, so they have to be unique and free of
// spaces.
INSTANTIATE_TEST_SUITE_P(
    Axes, FreezeTest,
    ::testing::Values(
        FreezeCase{"nothing", Freeze::None, {3, 0, 3}, {0, 0, 4}, false, false, false, false},
        FreezeCase{"height", Freeze::PositionY, {3, 0, 3}, {0, 0, 0}, false, true, false, true},
        FreezeCase{"sideways", Freeze::PositionX, {3, 0, 3}, {0, 0, 0}, true, false, false, true},
        FreezeCase{"allPositions", Freeze::Position, {3, 2, 3}, {0, 0, 4}, true, true, true, false},
        FreezeCase{"rotation", Freeze::Rotation, {0, 0, 0}, {2, 3, 4}, true, false, true, true},
        FreezeCase{"rollOnly", Freeze::RotationX | Freeze::RotationY, {0, 0, 0}, {2, 3, 0}, true, false, true, true},
        FreezeCase{"rollFree", Freeze::RotationX | Freeze::RotationY, {0, 0, 0}, {0, 0, 4}, true, false, true, false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(BodiesTest, MovingTheTransformTeleportsWithoutImpliedVelocity) {
  SceneObject& ball = Ball("ball", {0, 50, 0});
  auto* body = ball.Get<RigidBody>();
  body->SetUsesGravity(false);
  body->SetVelocity({1, 0, 0});
  RunSteps(5);
  // Taken as motion, this jump would mean 30 / 0.02 = 1500 m/s along z. Instead the body keeps its
  // 1 m/s along x and adds one step, 0.02 m, from the new place.
  ball.transform().SetPosition({0, 80, 30});
  RunSteps(1);
  EXPECT_NEAR(body->velocity().x, 1, 1e-4f);
  EXPECT_NEAR(body->velocity().z, 0, 1e-4f);
  EXPECT_NEAR(ball.transform().position().z, 30, 1e-4f);
  EXPECT_NEAR(ball.transform().position().x, 0.02f, 1e-4f);
}

TEST_F(BodiesTest, AKinematicBodyTeleportedByItsTransformHasNoVelocity) {
  SceneObject& o = Make("mover", {0, 0, 0});
  o.Attach<BoxCollider>();
  auto* body = o.Attach<RigidBody>();
  body->SetKinematic(true);
  RunSteps(2);
  o.transform().SetPosition({0, 0, 40});
  RunSteps(1);
  EXPECT_LT(glm::length(body->velocity()), 1e-4f);
  EXPECT_NEAR(o.transform().position().z, 40, 1e-5f);
}

TEST_F(BodiesTest, AKinematicBodySweepsToMovePositionAndPushesBodies) {
  Ground();
  SceneObject& ball = Ball("ball", {0, 0.5f, 0});
  SceneObject& pusher = Make("pusher", {-2, 1, 0});
  pusher.Attach<BoxCollider>()->SetSize({1, 2, 2});
  auto* body = pusher.Attach<RigidBody>();
  body->SetKinematic(true);
  RunSteps(10);
  for (int i = 1; i <= 40; ++i) {
    // Each target is 0.05 m past the last and followed by one step, so the speed stays even; the
    // 40th target is x = 0, which puts the box's front face at 0.5.
    body->MovePosition({-2 + 0.05f * static_cast<float>(i), 1, 0});
    RunSteps(1);
  }
  EXPECT_NEAR(pusher.transform().position().x, 0, 1e-4f);
  EXPECT_NEAR(body->velocity().x, 2.5f, 1e-3f);    // 0.05 m per 0.02 s step
  EXPECT_GT(ball.transform().position().x, 0.9f);  // pushed ahead of the pusher's face
}

TEST_F(BodiesTest, MovePositionPlacesADynamicBodyAtTheNextStep) {
  SceneObject& ball = Ball("ball", {0, 0, 0});
  auto* body = ball.Get<RigidBody>();
  body->SetUsesGravity(false);
  RunSteps(2);
  body->MovePosition({3, 4, 5});
  body->MoveRotation(EulerDegrees({0, 90, 0}));
  EXPECT_EQ(ball.transform().position(), Vec3(0)) << "nothing moves before the step";
  RunSteps(1);
  EXPECT_NEAR(glm::length(ball.transform().position() - Vec3(3, 4, 5)), 0, 1e-5f);
  EXPECT_NEAR(ball.transform().eulerDegrees().y, 90, 1e-3f);
  // Unlike the kinematic sweep, placing a dynamic body leaves it no velocity from the distance
  // covered.
  EXPECT_LT(glm::length(body->velocity()), 1e-5f);
}

// The push falls off evenly with distance: 100 * (1 - 2/10) = 80 for `near` and 60 for `far`,
// while `outside`, at 12, is beyond the radius of 10. Gravity is off, so any upward speed of
// `lifted` comes from the lift argument of 3.
TEST_F(BodiesTest, AnExplosionPushesBodiesAwayWithFalloff) {
  physics().SetGravity({0, 0, 0});
  SceneObject& near = Ball("near", {-2, 0, 0});
  SceneObject& far = Ball("far", {4, 0, 0});
  SceneObject& outside = Ball("outside", {0, 0, 12});
  SceneObject& lifted = Ball("lifted", {0, 0, 3});
  for (SceneObject* o : {&near, &far, &outside}) {
    o->Get<RigidBody>()->ApplyExplosion(100, {0, 0, 0}, 10, 0, Push::Impulse);
  }
  lifted.Get<RigidBody>()->ApplyExplosion(100, {0, 0, 0}, 10, 3, Push::Impulse);
  const Vec3 vNear = near.Get<RigidBody>()->velocity();
  const Vec3 vFar = far.Get<RigidBody>()->velocity();
  EXPECT_NEAR(vNear.x, -100 * (1 - 2.0f / 10), 1e-3f);  // mass 1: velocity = impulse
  EXPECT_NEAR(vFar.x, 100 * (1 - 4.0f / 10), 1e-3f);
  EXPECT_NEAR(vNear.y, 0, 1e-5f);
  EXPECT_EQ(outside.Get<RigidBody>()->velocity(), Vec3(0));
  const Vec3 vLifted = lifted.Get<RigidBody>()->velocity();
  EXPECT_GT(vLifted.y, 0);
  EXPECT_GT(vLifted.z, 0);
  RunSteps(5);
  EXPECT_LT(near.transform().position().x, -2);
  EXPECT_GT(far.transform().position().x, 4);
}

TEST_F(BodiesTest, ACompoundBodyCarriesItsChildCollidersAndLandsOnThem) {
  Ground();
  SceneObject& parent = Make("parent", {0, 4, 0});
  auto* body = parent.Attach<RigidBody>();
  // Without this the parent could tip over its foot, and the foot would no longer be straight
  // below it.
  body->SetFreeze(Freeze::Rotation);
  SceneObject& foot = Box("foot", {0, 3, 0}, {1, 1, 1}, false, &parent.transform());
  auto* footCollider = foot.Get<BoxCollider>();
  EXPECT_EQ(footCollider->attachedBody(), body);
  RunSteps(150);
  // The foot (1 below the parent, half a metre tall) stands on the ground.
  EXPECT_NEAR(parent.transform().position().y, 1.5f, 0.05f);
  EXPECT_NEAR(foot.transform().position().y, 0.5f, 0.05f);
  auto found = physics().QuerySphere({0, 0.5f, 0}, 0.1f, kAllLayers);
  EXPECT_NE(std::find(found.begin(), found.end(), footCollider), found.end());
}

// A collider belongs to the nearest enabled body at or above it. Disabling the inner body hands
// the collider to the outer one at once, with no step in between.
TEST_F(BodiesTest, CollidersRejoinTheNextBodyWhenTheirBodyGoes) {
  SceneObject& outer = Make("outer", {0, 10, 0});
  auto* outerBody = outer.Attach<RigidBody>();
  SceneObject& inner = Make("inner", {0, 10, 0}, &outer.transform());
  auto* innerBody = inner.Attach<RigidBody>();
  auto* collider = inner.Attach<SphereCollider>();
  EXPECT_EQ(collider->attachedBody(), innerBody);
  innerBody->SetEnabled(false);
  EXPECT_EQ(collider->attachedBody(), outerBody);
  scene().Destroy(&outer);
  // Destruction waits for the end of a frame, so Find() is asked after one has run.
  runtime.RunFrame();
  EXPECT_EQ(scene().Find("outer"), nullptr);
}

// Each step divides the velocity by 1 + drag * dt = 1.02, so 10 becomes 9.804, 9.612, then 9.423.
// Multiplying by 0.98 instead would end at 9.412, which the tolerance rejects.
TEST_F(BodiesTest, DragSlowsTheBodyEveryStep) {
  SceneObject& ball = Ball("ball", {0, 0, 0});
  auto* body = ball.Get<RigidBody>();
  body->SetUsesGravity(false);
  body->SetDrag(1);
  body->SetVelocity({10, 0, 0});
  RunSteps(3);
  EXPECT_NEAR(body->velocity().x, 10 / std::pow(1.02f, 3.0f), 1e-4f);
}

TEST_F(BodiesTest, PrefabsKnowThePhysicsComponentsByName) {
  for (const char* name : {"RigidBody", "BoxCollider", "SphereCollider", "CapsuleCollider"}) {
    EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
  }
}

// A refused value leaves the old one in place: mass 1, no velocity, drag 0. A NaN velocity let
// through would spread into the position at the next step.
TEST_F(BodiesTest, BadSettingsAreRefusedWithAWarning) {
  LogRecorder log;
  SceneObject& ball = Ball("ball", {0, 0, 0});
  auto* body = ball.Get<RigidBody>();
  body->SetMass(-2);
  body->SetVelocity({NAN, 0, 0});
  body->SetDrag(-1);
  EXPECT_FLOAT_EQ(body->mass(), 1);
  EXPECT_EQ(body->velocity(), Vec3(0));
  EXPECT_FLOAT_EQ(body->drag(), 0);
  EXPECT_TRUE(log.CountProblems("mass") > 0);
  EXPECT_TRUE(log.CountProblems("velocity") > 0);
  EXPECT_TRUE(log.CountProblems("drag") > 0);
}

}  // namespace
}  // namespace sf::test
