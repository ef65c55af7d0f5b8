// A two-panel gate: the side of the road picks the panel, the gate's feedback fires once, and its
// panels and colliders go at the end of the frame, after the squad body has read the value.
#include <gtest/gtest.h>

#include "tests/game/gameplay/GateFixture.h"

namespace squadfire::test {
namespace {

using GateTest = GateFixture;

TEST_F(GateTest, TheBodysSideOfTheRoadPicksThePanel) {
  Start();
  Gate& gate = MakeGate(MULTIPLIER::TIMES_2, MULTIPLIER::ADD_5);
  struct Case {
    float x;
    MULTIPLIER expected;
  };
  for (Case c : {Case{-2.0f, MULTIPLIER::TIMES_2}, Case{0.0f, MULTIPLIER::TIMES_2}, Case{0.001f, MULTIPLIER::ADD_5},
                 Case{3.0f, MULTIPLIER::ADD_5}}) {
    Multiplier* panel = gate.PanelFor(c.x);
    ASSERT_NE(panel, nullptr) << c.x;
    EXPECT_EQ(panel->multiplier, c.expected) << c.x;
  }
  gate.multi.resize(1);
  EXPECT_EQ(gate.PanelFor(1.0f), nullptr) << "a gate missing its right panel gives nothing on the right";
  EXPECT_NE(gate.PanelFor(-1.0f), nullptr);
}

TEST_F(GateTest, DisableGateFiresOnceAndNeverThroughItsPanels) {
  Start();
  Gate& gate = MakeGate(MULTIPLIER::ADD_2, MULTIPLIER::TIMES_3);
  runtime().RunFrame();
  const std::size_t vibrationsBefore = Events("vibrate").size();

  gate.DisableGate();
  gate.DisableGate();
  runtime().RunFrame();
  gate.DisableGate();

  ExpectFedBackOnce(gate, vibrationsBefore);
}

TEST_F(GateTest, PanelsAndCollidersGoAtTheEndOfTheFrameWhileTheirValuesStayReadable) {
  Start();
  Gate& gate = MakeGate(MULTIPLIER::ADD_10, MULTIPLIER::TIMES_2);
  runtime().RunFrame();
  sf::Ref<Multiplier> left = gate.multi[0];
  sf::Ref<Multiplier> right = gate.multi[1];
  sf::Ref<sf::Collider> trigger = gate.col[0];
  sf::Ref<sf::SceneObject> leftObject = &left->object();
  sf::Ref<sf::WorldText> leftLabel = left->multiText;

  gate.DisableGate();
  // The squad body reads the chosen panel right after the call, in the same frame.
  ASSERT_TRUE(left);
  ASSERT_TRUE(right);
  ASSERT_TRUE(trigger);
  EXPECT_EQ(gate.PanelFor(0.0f)->multiplier, MULTIPLIER::ADD_10);
  EXPECT_EQ(right->multiplier, MULTIPLIER::TIMES_2);

  runtime().RunFrame();
  EXPECT_FALSE(left);
  EXPECT_FALSE(right);
  EXPECT_FALSE(trigger);
  EXPECT_EQ(gate.object().Get<sf::Collider>(), nullptr);
  // What the player sees stays on the road.
  ASSERT_TRUE(leftObject);
  ASSERT_TRUE(leftLabel);
  EXPECT_EQ(leftLabel->text, "+10");
  EXPECT_EQ(gate.PanelFor(0.0f), nullptr);
}

TEST_F(GateTest, AGateWhoseListsNameGoneOrMissingEntriesStillFires) {
  Start();
  Gate& gate = MakeGate(MULTIPLIER::ADD_2, MULTIPLIER::ADD_5);
  scene().Destroy(&gate.multi[1]->object());
  runtime().RunFrame();
  gate.multi.push_back(nullptr);
  gate.col.push_back(nullptr);
  gate.DisableGate();
  runtime().RunFrame();
  EXPECT_EQ(MultiplySounds(), 1);
  EXPECT_FALSE(gate.multi[0]);
}

}  // namespace
}  // namespace squadfire::test
