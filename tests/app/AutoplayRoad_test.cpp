// Where the autoplay driver steers, from what it sees of the road.
#include "app/AutoplayRoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace squadfire {
namespace {

// Checks the autoplay driver's decisions in three steps: reading a panel's label, working out the
// squad that a panel leaves, and choosing the x to steer for. The steering tests build a RoadSight
// by hand with Squad and Panel and look at what ChooseTargetX returns, so no game runs here.
// Negative x is left, and z is the distance ahead of the squad, below zero once passed.
TEST(PanelLabel, ReadsAddingAndMultiplyingLabels) {
  struct Case {
    std::string text;
    bool valid;
    bool multiplies;
    int amount;
  };
  // A label needs a plus, an x in either case or the UTF-8 multiplication sign, then a positive
  // whole number; spaces around it are ignored. That sign's literal is split from its "3" because
  // a hex escape swallows every hex digit that follows.
  const std::vector<Case> cases = {
      {"+10", true, false, 10},
      {"+2", true, false, 2},
      {"x2", true, true, 2},
      {"X3", true, true, 3},
      {"\xC3\x97"
       "3",
       true, true, 3},
      {" +5 ", true, false, 5},
      {"LEVEL", false, false, 0},
      {"+", false, false, 0},
      {"x", false, false, 0},
      {"+0", false, false, 0},
      {"+5a", false, false, 0},
      {"-5", false, false, 0},
      {"75", false, false, 0},
      {"", false, false, 0},
  };
  for (const auto& c : cases) {
    const auto p = ReadPanelLabel(c.text);
    ASSERT_EQ(p.has_value(), c.valid) << c.text;
    if (!p) continue;
    EXPECT_EQ(p->multiplies, c.multiplies) << c.text;
    EXPECT_EQ(p->amount, c.amount) << c.text;
  }
}

TEST(PanelValue, MultiplyingCopiesTheLeaderToo) {
  struct Case {
    bool multiplies;
    int amount, squad, after;
  };
  // The squad count leaves out the leader, but multiplying counts him in: x2 on 10 gives (10 + 1)
  // * 2 - 1 = 21, and on an empty squad 1. Adding is plain: 7 + 2 = 9.
  const std::vector<Case> cases = {
      {false, 10, 0, 10}, {false, 2, 7, 9}, {true, 2, 0, 1}, {true, 2, 10, 21}, {true, 3, 10, 32}, {true, 3, 0, 2},
  };
  for (const auto& c : cases) {
    PanelSight p;
    p.multiplies = c.multiplies;
    p.amount = c.amount;
    EXPECT_EQ(SquadAfter(p, c.squad), c.after) << c.amount << " on " << c.squad;
  }
}

// The label must be one that ReadPanelLabel accepts, as its result is dereferenced here.
PanelSight Panel(float x, float z, const char* label) {
  PanelSight p = *ReadPanelLabel(label);
  p.x = x;
  p.z = z;
  return p;
}

// Sets squadSeen because ChooseTargetX answers 0 without it, whatever lies ahead.
RoadSight Squad(int count, float x = 0) {
  RoadSight r;
  r.squadSeen = true;
  r.leaderX = x;
  r.squad = count;
  return r;
}

TEST(Steering, TakesTheGatePanelThatLeavesTheBiggerSquad) {
  struct Case {
    int squad;
    const char* left;
    const char* right;
    float x;
  };
  // The same two labels change places as the squad grows, so the choice must compare totals, not
  // labels. The last row is 25 against 30.
  const std::vector<Case> cases = {
      {0, "+10", "x2", -1.75f},  // 10 against 1
      {10, "+10", "x2", 1.75f},  // 20 against 21
      {2, "x3", "+5", -1.75f},   // 8 against 7
      {1, "+2", "x3", 1.75f},    // 3 against 5
      {20, "+5", "+10", 1.75f},
  };
  for (const auto& c : cases) {
    RoadSight road = Squad(c.squad);
    road.panels = {Panel(-1.75f, 8, c.left), Panel(1.75f, 8, c.right)};
    EXPECT_FLOAT_EQ(ChooseTargetX(road), c.x) << c.left << " | " << c.right << " with " << c.squad;
    // A player choosing badly takes the other panel; a lone panel it still takes.
    SteeringRules worst;
    worst.pickSmaller = true;
    EXPECT_FLOAT_EQ(ChooseTargetX(road, worst), -c.x) << "worst: " << c.left << " | " << c.right << " with " << c.squad;
    // Drops the right panel. pickSmaller only ranks panels against each other, so the left one is
    // taken even in rows where it has just lost.
    road.panels.pop_back();
    EXPECT_FLOAT_EQ(ChooseTargetX(road, worst), -1.75f) << "worst, the lone " << c.left;
  }
}

TEST(Steering, LooksAtTheNearestGateOnlyAndForgetsGatesBehind) {
  RoadSight road = Squad(0);
  // The nearer gate is listed second, so the choice has to go by z and not by position in the
  // list.
  road.panels = {Panel(-1.75f, 15, "+2"), Panel(1.75f, 15, "+10"),  // the next gate: +10 on the right
                 Panel(-1.75f, 6, "+10"), Panel(1.75f, 6, "+5"),    // a nearer gate: +10 on the left
                 Panel(1.75f, -3, "+10")};                          // one already passed
  EXPECT_FLOAT_EQ(ChooseTargetX(road), -1.75f);
  road.panels.resize(2);
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 1.75f);
  RoadSight far = Squad(0);
  far.panels = {Panel(2, 60, "+10")};
  EXPECT_FLOAT_EQ(ChooseTargetX(far), 0) << "too far ahead to matter yet";
}

TEST(Steering, SteersIntoCaptivesAhead) {
  RoadSight road = Squad(3, -2);
  // The target is the mean x of the group: (1 + 2 + 1.5) / 3 = 1.5.
  road.captives = {{1.0f, 0, 10}, {2.0f, 0, 11}, {1.5f, 0, 10.5f}};
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 1.5f);
}

TEST(Steering, GoesRoundABarrierOnTheSideWithRoom) {
  struct Case {
    float barrierX, halfWidth, leaderX;
    float side;  // -1 left, +1 right
  };
  // Room decides first: the second block spans -2.0 to -0.4 and the leader stands at its left
  // edge, yet he must go right. Only with equal room on both sides does his own x settle it.
  const std::vector<Case> cases = {
      {1.0f, 1.6f, 1.0f, -1},   // a wall right of centre: go left, even from its right
      {-1.2f, 0.8f, -2.0f, 1},  // a block on the left: go right
      {0.0f, 1.6f, 0.5f, 1},    // a wall in the middle: the nearer side
      {0.0f, 1.6f, -0.5f, -1},
  };
  for (const auto& c : cases) {
    RoadSight road = Squad(10, c.leaderX);
    road.barriers = {{c.barrierX, 8, c.halfWidth, 0.25f}};
    const float x = ChooseTargetX(road);
    if (c.side < 0) {
      EXPECT_LT(x, c.barrierX - c.halfWidth) << c.barrierX;
    } else {
      EXPECT_GT(x, c.barrierX + c.halfWidth) << c.barrierX;
    }
  }
}

TEST(Steering, ABarrierComesBeforeAGateJustBehindIt) {
  RoadSight road = Squad(5, 0);
  // The wall spans -2.6 to 0.6 and so covers the better panel at -1.75; the target must lie beyond
  // its right edge.
  road.barriers = {{-1.0f, 6, 1.6f, 0.25f}};
  road.panels = {Panel(-1.75f, 7, "+10"), Panel(1.75f, 7, "+2")};
  EXPECT_GT(ChooseTargetX(road), 0.6f) << "the +10 panel sits behind the wall";
}

TEST(Steering, WalksAtEnemiesOnlyWhenStrongEnough) {
  RoadSight road = Squad(2, 0);
  road.enemies = {{2, 0, 10}, {2.4f, 0, 11}, {1.6f, 0, 12}};
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 0) << "two soldiers against three enemies keep to the middle";
  road.squad = 12;
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 2);
}

TEST(Steering, KeepsToTheMiddleWithNothingAheadOrPastTheFinish) {
  RoadSight road = Squad(4, 2);
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 0);
  road.panels = {Panel(2.5f, 5, "+10")};
  // Puts the finish behind the squad, which outranks the panel still 5 ahead.
  road.finishZ = -1;
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 0);
  RoadSight unseen;
  unseen.panels = {Panel(2.5f, 5, "+10")};
  EXPECT_FLOAT_EQ(ChooseTargetX(unseen), 0) << "no squad on the road yet";
}

TEST(Steering, NeverAimsOffTheRoad) {
  RoadSight road = Squad(0);
  road.panels = {Panel(9, 5, "+10")};
  EXPECT_LE(ChooseTargetX(road), SteeringRules{}.roadHalfWidth);
  road.panels.clear();
  road.captives = {{-8, 0, 5}};
  EXPECT_GE(ChooseTargetX(road), -SteeringRules{}.roadHalfWidth);
}

}  // namespace
}  // namespace squadfire
