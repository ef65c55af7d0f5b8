// Named messages: delivery to every handler on the object, arguments, and the missing receiver.
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

struct Soldier : Component {
  // Stays at -1 until Die runs, so a test can tell an undelivered message from any damage it
  // sends.
  int damage = -1;
  void Die(int dmg) { damage = dmg; }
  // Ties the message name to the member function. Send finds handlers by this string, so the text
  // here and at the sender must match.
  static void Describe(ComponentType& t) { t.Message("Die", &Soldier::Die); }
};
struct Foe : Component {
  int deaths = 0;
  float delay = 0;
  Vec3 post{0};
  // Shares its name with Soldier's handler but takes no parameter, so one message reaches two
  // different signatures.
  void Die() { ++deaths; }
  void TargetPlayer(float d) { delay = d; }
  void MoveToPos(Vec3 v) { post = v; }
  static void Describe(ComponentType& t) {
    t.Message("Die", &Foe::Die);
    t.Message("TargetPlayer", &Foe::TargetPlayer);
    t.Message("MoveToPos", &Foe::MoveToPos);
  }
};
struct Silent : Component {};

struct MessageFixture : ::testing::Test {
  test::TempFolder folder{"messages"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  SceneObject& object = runtime.scene().CreateObject("target");
};

TEST_F(MessageFixture, EveryComponentWithTheHandlerRunsAtOnce) {
  auto* s = object.Attach<Soldier>();
  auto* f = object.Attach<Foe>();
  object.Attach<Silent>();
  // Send returns how many handlers ran: Soldier and Foe make 2, and Silent, which registers none,
  // adds nothing.
  EXPECT_EQ(Send(object, "Die", 10), 2);
  EXPECT_EQ(s->damage, 10);
  EXPECT_EQ(f->deaths, 1) << "a handler without a parameter ignores the argument";
}

TEST_F(MessageFixture, ArgumentsOfEachKindArrive) {
  auto* f = object.Attach<Foe>();
  Send(object, "TargetPlayer", 0.25f);
  Send(object, "MoveToPos", Vec3{1, 2, 3});
  EXPECT_FLOAT_EQ(f->delay, 0.25f);
  EXPECT_EQ(f->post, (Vec3{1, 2, 3}));
  Send(object, "TargetPlayer", 2);  // an int widens to float
  EXPECT_FLOAT_EQ(f->delay, 2.0f);
}

TEST_F(MessageFixture, NoReceiverIsAnErrorLineAndNothingElse) {
  test::LogRecorder log;
  object.Attach<Silent>();
  EXPECT_EQ(Send(object, "Shot"), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "\"Shot\" has no receiver on \"target\""));
}

TEST_F(MessageFixture, WrongArgumentKindIsAnErrorAndTheHandlerDoesNotRun) {
  test::LogRecorder log;
  auto* s = object.Attach<Soldier>();
  // Die takes an int and a vector does not convert to one, so damage keeps its starting -1.
  Send(object, "Die", Vec3{1, 1, 1});
  EXPECT_EQ(s->damage, -1);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "vector"));
}

TEST_F(MessageFixture, HandlerThatDestroysItsObjectIsSafe) {
  struct Exploder : Component {
    void Die() { scene().Destroy(&object()); }
    static void Describe(ComponentType& t) { t.Message("Die", &Exploder::Die); }
  };
  object.Attach<Exploder>();
  auto* f = object.Attach<Foe>();
  // Destroy only marks the object here; it is removed during the next RunFrame. Foe, attached
  // after Exploder, is therefore still alive to get the same message, which makes the count 2. If
  // removal were immediate, Send would be walking the components of an object that is gone.
  EXPECT_EQ(Send(object, "Die"), 2);
  EXPECT_EQ(f->deaths, 1);
  runtime.RunFrame();
  EXPECT_EQ(runtime.scene().objectCount(), 0u);
}

}  // namespace
}  // namespace sf
