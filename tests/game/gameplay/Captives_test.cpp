// Captive groups: scattering around the group, joining one per physics step after one touch, and
// the count bubble.
#include <gtest/gtest.h>

#include "engine/core/Clock.h"
#include "engine/ui/Text.h"
#include "game/gameplay/SpawnEnemy.h"
#include "tests/game/gameplay/SoldierFixture.h"

namespace squadfire::test {
namespace {

class Captives : public SoldierFixture {
 protected:
  /// A group of `count` captives at z 5 on the road, with a bubble child holding its count text
  /// two levels down; returns it after its first frame has scattered them.
  SpawnEnemy& Group(int count, float ySpread = 0) {
    sf::SceneObject& o = scene().CreateObject("Group", road);
    o.transform().SetPosition({0, 0, 5});
    sf::SceneObject& bubble = scene().CreateObject("Bubble", &o.transform());
    sf::SceneObject& panel = scene().CreateObject("Panel", &bubble.transform());
    countText = scene().CreateObject("Count", &panel.transform()).Attach<sf::Text>();
    bubbleHolder = &bubble;
    auto* group = o.Attach<SpawnEnemy>();
    group->enemy = runtime().assets().Load<sf::Prefab>("Prefabs/Captive");
    group->numItemsToSpawn = count;
    group->itemXSpread = 1.5f;
    group->itemYSpread = ySpread;
    group->itemZSpread = 1.5f;
    group->bubbleCount = countText;
    runtime().RunFrame();
    return *group;
  }
  /// Steps the runtime until `steps` more physics steps have run, recording the squad's size
  /// after each.
  std::vector<std::size_t> SizesOverSteps(int steps) {
    std::vector<std::size_t> sizes;
    double last = runtime().clock().physicsTime();
    while (static_cast<int>(sizes.size()) < steps) {
      runtime().RunFrame();
      if (runtime().clock().physicsTime() > last) {
        last = runtime().clock().physicsTime();
        sizes.push_back(squad->rb.size());
      }
    }
    return sizes;
  }

  sf::Text* countText = nullptr;
  sf::SceneObject* bubbleHolder = nullptr;
};

TEST_F(Captives, AGroupScattersItsCaptivesInItsBoxAndShowsTheirCount) {
  SpawnEnemy& group = Group(10);
  ASSERT_EQ(group.ally.size(), 10u);
  for (auto& captive : group.ally) {
    ASSERT_TRUE(captive);
    const sf::Vec3 p = captive->transform().position();
    EXPECT_LE(std::abs(p.x), 1.5f);
    EXPECT_NEAR(p.y, 0, 0.05f) << "with no vertical spread every captive stands at the group's height";
    EXPECT_LE(std::abs(p.z - 5), 1.5f);
    EXPECT_EQ(captive->transform().parent(), &group.transform());
    EXPECT_FALSE(captive->Get<Ally>()->isMember);
  }
  EXPECT_EQ(countText->text(), "10");
  EXPECT_EQ(group.lastCount, 10);
}

TEST_F(Captives, OneTouchJoinsTheWholeGroupOnePerPhysicsStepThenLaysItOutOnce) {
  SpawnEnemy& group = Group(10);
  std::vector<Ally*> captives;
  for (auto& c : group.ally) captives.push_back(c->Get<Ally>());
  // Stood a metre apart, so that no captive touches another: only the leader's touch recruits.
  for (std::size_t i = 0; i < captives.size(); ++i) {
    captives[i]->transform().SetPosition({-4.5f + static_cast<float>(i), 0, 5});
  }
  runtime().RunFrames(2);
  ASSERT_EQ(squad->rb.size(), 1u);
  const int vibrationsBefore = Vibrations();
  // Captive 5 is pushed into the leader: the contact begins in the next physics step.
  captives[5]->transform().SetPosition(leaderBody->transform().position() + sf::Vec3(0.3f, 0, 0));
  const auto sizes = SizesOverSteps(13);
  std::size_t first = 0;
  while (first < sizes.size() && sizes[first] == 1) ++first;
  ASSERT_LT(first, sizes.size()) << "the touch recruited nobody";
  // The step of the contact: the touched captive and the group's first; then one per step in
  // list order, the touched one skipped when its turn comes.
  const std::vector<std::size_t> expected = {3, 4, 5, 6, 7, 7, 8, 9, 10, 11};
  ASSERT_GE(sizes.size() - first, expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(sizes[first + i], expected[i]) << "step " << i;
  EXPECT_TRUE(group.isRecruit);
  EXPECT_EQ(squad->rb[1].Get(), captives[0]->rb.Get()) << "the group's routine did not start inside the contact";
  EXPECT_EQ(squad->rb[2].Get(), captives[5]->rb.Get()) << "the touched captive did not join in its contact";
  EXPECT_EQ(Vibrations(), vibrationsBefore + 10) << "every captive vibrates once as it joins";
  runtime().RunFrames(3);
  for (Ally* a : captives) {
    EXPECT_TRUE(a->isMember);
    EXPECT_EQ(a->transform().parent(), &squad->transform());
    EXPECT_GE(a->allyPos.z, 0.59f) << "the layout at the end did not reach every newcomer";
  }
  EXPECT_EQ(countText->text(), "0");
  EXPECT_FALSE(bubbleHolder->shownSelf()) << "the bubble of an empty group stays up";
}

TEST_F(Captives, TheBubbleCountsDownAsCaptivesJoin) {
  SpawnEnemy& group = Group(3);
  group.ally[1]->Get<Ally>()->Recruited(true);
  runtime().RunFrame();
  EXPECT_EQ(countText->text(), "2");
  EXPECT_TRUE(bubbleHolder->shownSelf());
}

TEST_F(Captives, TouchingTwoCaptivesOfAGroupStartsItsJoiningOnce) {
  SpawnEnemy& group = Group(4);
  scene().Send(group.object(), "RecruitAll");
  const sf::RoutineHandle started = group.Recruit;
  scene().Send(group.object(), "RecruitAll");
  EXPECT_EQ(group.Recruit, started);
  SizesOverSteps(6);
  EXPECT_EQ(squad->rb.size(), 5u);
}

TEST_F(Captives, ATouchedCaptiveOutsideAGroupJoinsAlone) {
  auto prefab = runtime().assets().Load<sf::Prefab>("Prefabs/Captive");
  sf::SceneObject* captive = runtime().assets().Spawn(*prefab, road);
  captive->transform().SetPosition(leaderBody->transform().position() + sf::Vec3(0.3f, 0, 0));
  SizesOverSteps(2);
  EXPECT_EQ(squad->rb.size(), 2u);
  EXPECT_TRUE(captive->Get<Ally>()->isMember);
}

TEST_F(Captives, AMissingCaptiveTemplateMakesAnEmptyGroupWithoutACrash) {
  sf::SceneObject& o = scene().CreateObject("Group", road);
  auto* group = o.Attach<SpawnEnemy>();
  runtime().RunFrames(2);
  EXPECT_TRUE(group->ally.empty());
}

}  // namespace
}  // namespace squadfire::test
