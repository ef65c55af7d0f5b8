// The casual player's eyes: which of the road's panels, captives and barriers it acts on.
#include "app/AutoplaySkill.h"

#include <gtest/gtest.h>

#include <vector>

namespace squadfire {
namespace {

PanelSight Panel(float x, float z, const char* label) {
  PanelSight p = *ReadPanelLabel(label);
  p.x = x;
  p.z = z;
  return p;
}

RoadSight Road(int squad) {
  RoadSight r;
  r.squadSeen = true;
  r.squad = squad;
  return r;
}

TEST(AutoplaySkillName, ReadsTheFourSkillsOnly) {
  EXPECT_EQ(ParseAutoplaySkill("best"), AutoplaySkill::Best);
  EXPECT_EQ(ParseAutoplaySkill("casual"), AutoplaySkill::Casual);
  EXPECT_EQ(ParseAutoplaySkill("worst"), AutoplaySkill::Worst);
  EXPECT_EQ(ParseAutoplaySkill("blind"), AutoplaySkill::Blind);
  EXPECT_EQ(ParseAutoplaySkill("Worst"), std::nullopt);
  EXPECT_EQ(ParseAutoplaySkill("Casual"), std::nullopt);
  EXPECT_EQ(ParseAutoplaySkill(""), std::nullopt);
}

TEST(CasualPlayer, NeverDetoursForCaptivesAndSeesBarriersOnlyWhenClose) {
  CasualPlayer casual(1);
  RoadSight road = Road(5);
  road.captives = {{2.5f, 0, 8}, {2.0f, 0, 9}};
  road.barriers = {{0, 3, 0.8f, 0.25f}, {0, CasualPlayer::kBarrierSight + 2, 0.8f, 0.25f}};
  const RoadSight seen = casual.Look(road, {});
  EXPECT_TRUE(seen.captives.empty());
  ASSERT_EQ(seen.barriers.size(), 1u);
  EXPECT_FLOAT_EQ(seen.barriers[0].z, 3);
  // Steered by what it sees: the side captives pull it nowhere, the near barrier pushes it aside.
  EXPECT_GT(std::abs(ChooseTargetX(seen)), 1.0f);
  road.barriers.clear();
  EXPECT_FLOAT_EQ(ChooseTargetX(casual.Look(road, {})), 0) << "keeps its line";
  EXPECT_FLOAT_EQ(ChooseTargetX(road), 2.25f) << "the best player goes for them";
}

// At each gate it keeps one panel in its eyes, chosen when the gate comes into sight and kept as
// the gate comes nearer; about half the choices are coin flips, the rest read the labels, and the
// same seed makes the same choices.
TEST(CasualPlayer, ChoosesOncePerGateAndAtRandomAboutHalfTheTime) {
  auto play = [](std::uint64_t seed) {
    CasualPlayer casual(seed);
    std::vector<float> chosen;
    for (int gate = 0; gate < 400; ++gate) {
      float x = 99;
      for (float z = 20; z > -0.2f; z -= 0.5f) {
        RoadSight road = Road(2);
        road.panels = {Panel(-1.75f, z, "+10"), Panel(1.75f, z, "x2")};  // +10 is the better
        const RoadSight seen = casual.Look(road, {});
        EXPECT_EQ(seen.panels.size(), 1u);
        if (x == 99) x = seen.panels[0].x;
        EXPECT_FLOAT_EQ(seen.panels[0].x, x) << "the choice stays as the gate nears";
      }
      chosen.push_back(x);
    }
    EXPECT_EQ(casual.gates(), 400);
    EXPECT_NEAR(casual.randomPicks(), 200, 40);
    return chosen;
  };
  const std::vector<float> a = play(7);
  EXPECT_EQ(play(7), a);
  EXPECT_NE(play(8), a);
  const auto right = std::count(a.begin(), a.end(), 1.75f);
  EXPECT_NEAR(static_cast<double>(right), 100, 30) << "the poorer x2: half of the coin flips";
}

TEST(CasualPlayer, PassesALonePanelByOnSomeCoinFlips) {
  CasualPlayer casual(3);
  int passed = 0;
  for (int gate = 0; gate < 200; ++gate) {
    RoadSight road = Road(0);
    road.panels = {Panel(1.8f, 15, "+5")};
    const RoadSight seen = casual.Look(road, {});
    passed += seen.panels.empty() ? 1 : 0;
    road.panels[0].z = -1;  // passed
    casual.Look(road, {});
  }
  EXPECT_NEAR(passed, 50, 20);
}

}  // namespace
}  // namespace squadfire
