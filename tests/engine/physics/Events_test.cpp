// Trigger and contact events: once per pair until the pair separates, to both sides, filtered
// by layers and liveness, and safe when handlers destroy things.
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

// Builds small scenes from the fixture's helpers, runs physics steps and counts what the attached
// EventRecorders heard. Objects are placed by transform or given a velocity, and RunSteps then
// lets the world notice who overlaps, so a test that wants a pair to end and begin again must run
// steps while the two are apart. The recorder lists grow through the whole test, so later
// expectations are running totals. The gate and runner members stay null until MakeGateAndRunner
// is called, and tests with other scenes leave them so.
class EventsTest : public PhysicsTest {
 protected:
  /// A trigger box at the origin and a kinematic ball far away, both recording.
  void MakeGateAndRunner() {
    gate = &Box("gate", {0, 0, 0}, {2, 2, 2}, /*trigger=*/true);
    gateLog = gate->Attach<EventRecorder>();
    runner = &Runner("runner", {0, 0, 20});
    runnerLog = runner->Attach<EventRecorder>();
  }
  // Plain pointers that own nothing: the scene holds the objects, so runner must not be used once
  // a test has destroyed it.
  SceneObject* gate = nullptr;
  SceneObject* runner = nullptr;
  EventRecorder* gateLog = nullptr;
  EventRecorder* runnerLog = nullptr;
};

TEST_F(EventsTest, TriggerEnteredFiresOncePerStayOnBothSides) {
  MakeGateAndRunner();
  RunSteps(3);
  // The gate reaches 1 from the origin and the runner's radius is 0.5, so z = 0.5 is well inside;
  // staying there for 20 steps must add no second event.
  runner->transform().SetPosition({0, 0, 0.5f});
  RunSteps(20);
  ASSERT_EQ(gateLog->triggers.size(), 1u);
  EXPECT_EQ(gateLog->triggers[0].Get(), runner->Get<SphereCollider>());
  ASSERT_EQ(runnerLog->triggers.size(), 1u);
  EXPECT_EQ(runnerLog->triggers[0].Get(), gate->Get<BoxCollider>());
  EXPECT_TRUE(gateLog->contacts.empty()) << "a trigger never makes contacts";

  // The steps at z = 20 are what end the pair. Without them the runner would merely have moved
  // within the gate, from 0.5 to -0.5, and the totals would stay at 1.
  runner->transform().SetPosition({0, 0, 20});
  RunSteps(2);
  runner->transform().SetPosition({0, 0, -0.5f});
  RunSteps(5);
  EXPECT_EQ(gateLog->triggers.size(), 2u);
  EXPECT_EQ(runnerLog->triggers.size(), 2u);
}

TEST_F(EventsTest, ABodyFallingThroughATriggerFiresItOnce) {
  SceneObject& gateObject = Box("gate", {0, 5, 0}, {4, 1, 4}, /*trigger=*/true);
  auto* log = gateObject.Attach<EventRecorder>();
  SceneObject& ball = Ball("ball", {0, 8, 0});
  auto* ballLog = ball.Attach<EventRecorder>();
  RunSteps(80);
  EXPECT_LT(ball.transform().position().y, 0) << "triggers stop nothing";
  EXPECT_EQ(log->triggers.size(), 1u);
  EXPECT_EQ(ballLog->triggers.size(), 1u);
}

TEST_F(EventsTest, TwoTriggersFireEachOther) {
  // Neither box is solid, and only b has a body; one body in the pair is enough for both sides to
  // be told. At x = 0.5 the unit boxes overlap by half.
  SceneObject& a = Box("a", {0, 0, 0}, {1, 1, 1}, true);
  SceneObject& b = Box("b", {5, 0, 0}, {1, 1, 1}, true);
  b.Attach<RigidBody>()->SetKinematic(true);
  auto* logA = a.Attach<EventRecorder>();
  auto* logB = b.Attach<EventRecorder>();
  RunSteps(2);
  b.transform().SetPosition({0.5f, 0, 0});
  RunSteps(3);
  EXPECT_EQ(logA->triggers.size(), 1u);
  EXPECT_EQ(logB->triggers.size(), 1u);
}

TEST_F(EventsTest, CollidersWithoutBodiesNeverTriggerEachOther) {
  // The road's pieces overlap all the time; only things with a body set triggers off.
  SceneObject& gateObject = Box("gate", {0, 0, 0}, {2, 2, 2}, true);
  auto* log = gateObject.Attach<EventRecorder>();
  // Spans y from -1.5 to -0.5 and so reaches 0.5 into the gate, whose bottom is at -1. The overlap
  // is real, and only the lack of a body keeps the log empty.
  Box("roadPiece", {0, -1, 0}, {4, 1, 4});
  Box("otherGate", {0.5f, 0, 0}, {1, 1, 1}, true);
  RunSteps(5);
  EXPECT_TRUE(log->triggers.empty());
}

TEST_F(EventsTest, ContactBeganFiresOnceWhileRestingAndAgainAfterABounce) {
  SceneObject& ground = Ground();
  auto* groundLog = ground.Attach<EventRecorder>();
  SceneObject& ball = Ball("ball", {0, 2, 0});
  auto* ballLog = ball.Attach<EventRecorder>();
  RunSteps(150);
  ASSERT_EQ(ballLog->contacts.size(), 1u);
  ASSERT_EQ(groundLog->contacts.size(), 1u);
  // A reference into the recorder's vector: valid only until the next contact is pushed, so it
  // must not be read after the second RunSteps.
  const Contact& c = ballLog->contacts[0];
  EXPECT_EQ(ballLog->contactOthers[0].Get(), ground.Get<BoxCollider>());
  EXPECT_NEAR(c.normal.y, 1, 1e-3f) << "from the ground toward the ball";
  EXPECT_NEAR(c.point.y, 0, 0.05f);
  EXPECT_LT(c.relativeVelocity.y, -4) << "it hit the ground falling";
  // Both sides get the same hit seen from their own end, so the normal and the relative velocity
  // change sign.
  EXPECT_NEAR(groundLog->contacts[0].normal.y, -1, 1e-3f);
  EXPECT_NEAR(groundLog->contacts[0].relativeVelocity.y, -c.relativeVelocity.y, 1e-4f);

  // Lifting the ball by hand separates the pair; the count of 1 above shows that landing and
  // settling alone did not.
  ball.transform().SetPosition({0, 3, 0});
  RunSteps(150);
  EXPECT_EQ(ballLog->contacts.size(), 2u);
  EXPECT_EQ(groundLog->contacts.size(), 2u);
}

TEST_F(EventsTest, TwoBodiesThatCollideBothHearOfIt) {
  // Without gravity the balls stay on the x axis and meet head on: the gap is 6 - 2 × 0.5 = 5 and
  // closes at 10 units a second.
  physics().SetGravity({0, 0, 0});
  SceneObject& left = Ball("left", {-3, 0, 0});
  SceneObject& right = Ball("right", {3, 0, 0});
  auto* leftLog = left.Attach<EventRecorder>();
  auto* rightLog = right.Attach<EventRecorder>();
  left.Get<RigidBody>()->SetVelocity({5, 0, 0});
  right.Get<RigidBody>()->SetVelocity({-5, 0, 0});
  RunSteps(50);
  ASSERT_EQ(leftLog->contacts.size(), 1u);
  ASSERT_EQ(rightLog->contacts.size(), 1u);
  // Own velocity minus the other's, taken before the bounce: 5 - (-5) = 10. The normal points from
  // the other ball toward this one, hence -1 for the left ball.
  EXPECT_NEAR(leftLog->contacts[0].relativeVelocity.x, 10, 1e-3f);
  EXPECT_NEAR(leftLog->contacts[0].normal.x, -1, 1e-3f);
  EXPECT_LT(left.Get<RigidBody>()->velocity().x, 0) << "they bounced apart";
}

TEST_F(EventsTest, ABodyAndItsChildCollidersHearWhatTheChildrenTouch) {
  SceneObject& ground = Ground();
  // Has no collider of its own, so whatever its recorder hears comes from the children. With
  // rotation frozen it cannot tip over, which keeps the view straight above the foot for the
  // height checks.
  SceneObject& body = Make("body", {0, 3, 0});
  body.Attach<RigidBody>()->SetFreeze(Freeze::Rotation);
  auto* bodyLog = body.Attach<EventRecorder>();
  // Positions are in world space even with a parent: the foot's bottom starts at 1.5, so
  // everything drops 1.5 and the view's centre goes from 2.5 to 1.
  SceneObject& foot = Box("foot", {0, 2, 0}, {1, 1, 1}, false, &body.transform());
  auto* footLog = foot.Attach<EventRecorder>();
  SceneObject& view = Make("view", {0, 2.5f, 0}, &body.transform());
  auto* viewSphere = view.Attach<SphereCollider>();
  viewSphere->SetRadius(1.2f);
  viewSphere->SetTrigger(true);
  auto* viewLog = view.Attach<EventRecorder>();
  RunSteps(100);

  // The foot's contact with the ground: to the foot and to the body, the foot as self.
  ASSERT_EQ(footLog->contacts.size(), 1u);
  ASSERT_EQ(bodyLog->contacts.size(), 1u);
  EXPECT_EQ(bodyLog->contacts[0].self, foot.Get<BoxCollider>());
  EXPECT_EQ(footLog->contactOthers[0].Get(), ground.Get<BoxCollider>());
  // The view trigger rides with the body (its centre ends 1 above the foot's bottom at y = 0)
  // and reaches into the ground once it comes down.
  EXPECT_NEAR(view.transform().position().y, 1, 0.05f);
  // The view sphere overlaps the foot from the start, so a count of one also shows that colliders
  // of the same body do not trigger each other.
  ASSERT_EQ(viewLog->triggers.size(), 1u);
  EXPECT_EQ(viewLog->triggers[0].Get(), ground.Get<BoxCollider>());
  EXPECT_EQ(bodyLog->triggers.size(), 1u);
  // The sphere's top ends at 1 + 1.2 = 2.2, just above this small probe at 2.1, while the foot's
  // top is only at 1. Finding it proves the trigger's volume followed the body down.
  auto found = physics().QuerySphere({0, 2.1f, 0}, 0.05f);
  EXPECT_NE(std::find(found.begin(), found.end(), viewSphere), found.end());
}

// One pairing of layers and whether it should interact; name becomes the test's suffix, so it must
// be unique and made of letters, digits or underscores.
struct LayerCase {
  const char* name;
  int ballLayer, groundLayer;
  bool collide;
};

class LayerMatrixTest : public PhysicsTest, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerMatrixTest, LayersThatDoNotCollideNeitherTouchNorTrigger) {
  const LayerCase& c = GetParam();
  // Set once, in one order; the case with the layers swapped checks that the matrix is symmetric.
  physics().SetLayersCollide(8, 9, false);
  SceneObject& ground = Ground();
  ground.SetLayer(c.groundLayer);
  // Sits in the ground too, but neither has a body, so the runner is the only thing that can add
  // to its log.
  SceneObject& gate = Box("gate", {10, 0, 0}, {2, 2, 2}, true);
  gate.SetLayer(c.groundLayer);
  auto* gateLog = gate.Attach<EventRecorder>();
  SceneObject& ball = Ball("ball", {0, 2, 0});
  ball.SetLayer(c.ballLayer);
  auto* ballLog = ball.Attach<EventRecorder>();
  SceneObject& runner = Runner("runner", {10, 0, 10});
  runner.SetLayer(c.ballLayer);
  RunSteps(2);
  runner.transform().SetPosition({10, 0, 0});
  RunSteps(60);
  EXPECT_EQ(ballLog->contacts.size(), c.collide ? 1u : 0u);
  EXPECT_EQ(gateLog->triggers.size(), c.collide ? 1u : 0u);
  // A blocked ball meets nothing and falls below 0, so this checks the physical response as well
  // as the events.
  EXPECT_EQ(ball.transform().position().y > 0, c.collide);
}

INSTANTIATE_TEST_SUITE_P(Pairs, LayerMatrixTest,
                         ::testing::Values(LayerCase{"blocked", 8, 9, false}, LayerCase{"blockedBothWays", 9, 8, false},
                                           LayerCase{"sameLayer", 8, 8, true}, LayerCase{"otherLayers", 8, 3, true}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(EventsTest, ChangingTheMatrixSeparatesStandingPairs) {
  SceneObject& ground = Ground();
  ground.SetLayer(9);
  SceneObject& ball = Ball("ball", {0, 0.5f, 0});
  ball.SetLayer(8);
  RunSteps(30);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // The ball is already resting and nothing else disturbs it, so the matrix change alone must end
  // the support and set it falling.
  physics().SetLayersCollide(8, 9, false);
  RunSteps(30);
  EXPECT_LT(ball.transform().position().y, 0);
}

TEST_F(EventsTest, DisabledCollidersAndHiddenObjectsNeverFire) {
  MakeGateAndRunner();
  auto* gateCollider = gate->Get<BoxCollider>();
  gateCollider->SetEnabled(false);
  runner->transform().SetPosition({0, 0, 0});
  RunSteps(5);
  EXPECT_TRUE(gateLog->triggers.empty());
  // Enabled again while overlapping: the pair is new, so it fires (once).
  gateCollider->SetEnabled(true);
  RunSteps(5);
  EXPECT_EQ(gateLog->triggers.size(), 1u);

  // Hiding ends the overlap. The runner is then moved out before it is shown, as showing it inside
  // the gate would count as a new entry.
  runner->SetShown(false);
  RunSteps(3);
  runner->transform().SetPosition({0, 0, 20});
  runner->SetShown(true);
  RunSteps(3);
  // Hidden before it moves back in, so it is never both shown and inside the gate.
  runner->SetShown(false);
  runner->transform().SetPosition({0, 0, 0});
  RunSteps(5);
  EXPECT_EQ(gateLog->triggers.size(), 1u) << "a hidden runner does not enter";
}

// Destroys the other side's object on every trigger it hears of.
class Destroyer : public Component {
 public:
  // Both names are read before Destroy is called, so the line does not depend on how long a
  // destroyed object stays readable.
  void TriggerEntered(Collider& other) override {
    if (journal) journal->push_back(object().name() + " destroys " + other.object().name());
    scene().Destroy(&other.object());
  }
  // Not owned, and may be null to record nothing. Sharing one list with the recorders shows the
  // order of calls across objects.
  std::vector<std::string>* journal = nullptr;
};

TEST_F(EventsTest, AnObjectDestroyedDuringDispatchMissesItsOwnCallsSafely) {
  std::vector<std::string> journal;
  SceneObject& mine = Box("mine", {0, 0, 0}, {2, 2, 2}, true);
  mine.Attach<Destroyer>()->journal = &journal;
  // The runners overlap each other here and again inside the mine. Both are kinematic and solid,
  // so this must add no line to the journal.
  SceneObject& a = Runner("a", {0, 0, 30});
  SceneObject& b = Runner("b", {0, 0, 30});
  a.Attach<EventRecorder>()->journal = &journal;
  b.Attach<EventRecorder>()->journal = &journal;
  RunSteps(2);
  a.transform().SetPosition({0, 0, 0.2f});
  b.transform().SetPosition({0, 0, -0.2f});
  // Both moves come before this call so that the two entries fall into the same dispatch; a step
  // between them would test two separate ones.
  RunSteps(1);
  // Both entered the mine in the same step; the mine (the older collider) hears first and
  // destroys each before it could hear of the mine.
  EXPECT_EQ(journal, (std::vector<std::string>{"mine destroys a", "mine destroys b"}));
  // Gives the destruction frames to finish before the lookups, which check that both the scene and
  // the physics world have let go of the runners.
  runtime.RunFrames(5);
  EXPECT_EQ(scene().Find("a"), nullptr);
  EXPECT_EQ(scene().Find("b"), nullptr);
  EXPECT_EQ(Names(physics().QuerySphere({0, 0, 0}, 1)), (std::vector<std::string>{"mine"}));
}

TEST_F(EventsTest, DestroyingAnObjectMidOverlapIsSafeAndEndsThePair) {
  MakeGateAndRunner();
  runner->transform().SetPosition({0, 0, 0});
  RunSteps(3);
  ASSERT_EQ(gateLog->triggers.size(), 1u);
  // Turns false when the collider is gone, where a plain pointer would dangle and could not be
  // tested.
  Ref<Collider> gone = runner->Get<SphereCollider>();
  scene().Destroy(runner);
  runtime.RunFrames(6);
  EXPECT_FALSE(gone);
  EXPECT_EQ(gateLog->triggers.size(), 1u);
  EXPECT_FALSE(gateLog->triggers[0]) << "the recorded collider reads as gone";
  // Created already inside the gate: an entry needs no movement, and the ended pair must not be
  // mistaken for this one.
  Runner("next", {0, 0, 0.3f});
  RunSteps(2);
  EXPECT_EQ(gateLog->triggers.size(), 2u) << "a new collider is a new pair";
}

}  // namespace
}  // namespace sf::test
