// Thousands of colliders joining between two steps, in a row along z as a long road's items do:
// past the first kEagerJoins they wait to enter the broadphase together. Whether they waited or
// not, the queries find each of them, in the order a walk of the broadphase gives (the world's
// query checks are on), one that left before its turn is never found, and a step among them
// reports the pairs a ball makes with the ones it falls on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/physics/PhysicsFixture.h"

namespace sf::test {
namespace {

class ManyJoinsTest : public PhysicsTest {};

TEST_F(ManyJoinsTest, CollidersJoiningPastTheEagerOnesAreFoundAndPairLikeTheRest) {
  physics().SetQueryChecks(true);
  LogRecorder log(LogRecorder::Echo::Off);
  // Nearly three times the 1024 that join at once (WorldImpl::kEagerJoins).
  constexpr int kRow = 3000;
  std::vector<SceneObject*> row;
  for (int i = 0; i < kRow; ++i) {
    SceneObject& o = Make("box" + std::to_string(i), {0, 0, 2.0f * static_cast<float>(i)});
    o.Attach<BoxCollider>()->SetSize({1, 1, 1});
    row.push_back(&o);
  }
  // One that waits and one that went in at once leave before the broadphase is read again.
  scene().DestroyNow(row[2500]);
  scene().DestroyNow(row[10]);

  for (int i : {0, 11, 1023, 1024, 1025, 2000, 2499, 2501, kRow - 1}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Names(physics().QuerySphere({0, 0, 2.0f * static_cast<float>(i)}, 0.4f)),
              (std::vector<std::string>{"box" + std::to_string(i)}));
  }
  EXPECT_TRUE(physics().QuerySphere({0, 0, 5000}, 0.4f).empty()) << "box2500 left";
  EXPECT_TRUE(physics().QuerySphere({0, 0, 20}, 0.4f).empty()) << "box10 left";
  EXPECT_EQ(physics().QuerySphere({0, 0, 3000}, 2.5f).size(), 3u) << "boxes 1499, 1500 and 1501";

  // A second batch after a step, and a ball that falls onto a box of it.
  RunSteps(1);
  for (int i = 0; i < kRow; ++i) {
    SceneObject& o = Make("late" + std::to_string(i), {10, 0, 2.0f * static_cast<float>(i)});
    o.Attach<BoxCollider>()->SetSize({1, 1, 1});
  }
  SceneObject& ball = Ball("ball", {10, 1.5f, 4000}, 0.3f);
  RunSteps(60);
  EXPECT_NEAR(ball.transform().position().y, 0.8f, 0.1f) << "rests on late2000";
  EXPECT_EQ(Names(physics().QuerySphere({10, 0, 4000}, 0.4f)), (std::vector<std::string>{"late2000"}));
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << log.Dump();
}

}  // namespace
}  // namespace sf::test
