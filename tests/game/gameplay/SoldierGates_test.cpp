// The gate handling of a squad body: panels that add soldiers or multiply the squad, gates that
// pick the panel on the body's side of the road, bare "Multiply" triggers, and each firing once.
#include <gtest/gtest.h>

#include <vector>

#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "tests/game/gameplay/SoldierFixture.h"

namespace squadfire::test {
namespace {

// Hands triggers built in code to the leader's TriggerEntered and checks how many bodies the
// squad's lists gain and where they stand. Trigger() builds a tagged collider and keeps it in
// `trigger`; Panel() puts a Multiplier on such an object, and the tests then pass `trigger` to the
// leader. Each new Trigger() or Panel() replaces that pointer, so a test must finish with one
// before it builds the next. The handler is called directly except in the last test, where running
// frames brings the bodies and the panel together.
class Gates : public SoldierFixture {
 protected:
  /// A trigger tagged "Multiply" on the road at `at`, 4 wide.
  sf::SceneObject& Trigger(const std::string& name, sf::Vec3 at = {0, 0, 0}) {
    sf::SceneObject& o = scene().CreateObject(name, road);
    o.SetTag("Multiply");
    o.transform().SetPosition(at);
    trigger = o.Attach<sf::BoxCollider>();
    trigger->SetTrigger(true);
    trigger->SetSize({4, 2, 0.5f});
    trigger->SetCenter({0, 1, 0});
    return o;
  }
  Multiplier& Panel(MULTIPLIER m) {
    auto* panel = Trigger("Panel").Attach<Multiplier>();
    panel->multiplier = m;
    return *panel;
  }
  /// The soldiers made since the squad had `before` bodies, as offsets from the leader.
  std::vector<sf::Vec3> NewOffsets(std::size_t before) {
    std::vector<sf::Vec3> out;
    const sf::Vec3 leader = leaderBody->transform().position();
    // New bodies are expected at the end of rb, so the indices from `before` on are the ones just
    // made. With `before` at 1 only the leader is skipped.
    for (std::size_t i = before; i < squad->rb.size(); ++i)
      out.push_back(squad->rb[i]->transform().position() - leader);
    return out;
  }

  sf::BoxCollider* trigger = nullptr;
};

struct AddCase {
  MULTIPLIER multiplier;
  std::vector<sf::Vec3> offsets;
};

TEST_F(Gates, AddingPanelsGrowTheirSoldiersAroundTheBodyInOrder) {
  const std::vector<sf::Vec3> five = {
      {-0.4f, 0, 0.3f}, {0.4f, 0, 0.3f}, {0, 0, 0.3f}, {0.2f, 0, 0.6f}, {-0.2f, 0, 0.6f}};
  std::vector<sf::Vec3> ten = five;
  // The second five mirror the first behind the leader: (-0.4, 0, 0.3) gives (-0.4, 0, -0.3). They
  // follow the front five, as the comparison goes index by index.
  for (const sf::Vec3& v : five) ten.push_back({v.x, 0, -v.z});
  const AddCase cases[] = {
      {MULTIPLIER::ADD_2, {five[0], five[1]}}, {MULTIPLIER::ADD_5, five}, {MULTIPLIER::ADD_10, ten}};
  // Off the origin, so that soldiers placed in world coordinates instead of around the body would
  // fail: the first one belongs at (0.6, 0, 2.3).
  leaderBody->transform().SetPosition({1, 0, 2});
  for (const AddCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.multiplier));
    Multiplier& panel = Panel(c.multiplier);
    // The soldiers of earlier cases stay, so `before` is 1, then 3, then 8, and the squad ends at
    // 18.
    const std::size_t before = squad->rb.size();
    const int vibrations = Vibrations();
    leaderRecruit->TriggerEntered(*trigger);
    const auto offsets = NewOffsets(before);
    ASSERT_EQ(offsets.size(), c.offsets.size());
    for (std::size_t i = 0; i < offsets.size(); ++i)
      ExpectNear(offsets[i], c.offsets[i], "soldier " + std::to_string(i));
    EXPECT_EQ(squad->recruitment.size(), squad->rb.size());
    EXPECT_FALSE(trigger->enabled()) << "the used panel's trigger is still on";
    EXPECT_EQ(panel.multiplyCount, 1);
    EXPECT_EQ(Vibrations(), vibrations + 1) << "a single panel gives its feedback itself";

    // Calling the handler directly gets past the switched-off collider, so this shows that the
    // panel itself refuses a second use.
    leaderRecruit->TriggerEntered(*trigger);
    EXPECT_EQ(squad->rb.size(), before + c.offsets.size()) << "the panel fired twice";
    EXPECT_EQ(panel.multiplyCount, 1);
  }
}

TEST_F(Gates, MultiplyingPanelsAskTheSquadToMultiplyItsBodies) {
  // The second number is the bodies added, not the total: three bodies times 2 make 6, so 3 are
  // new; times 3 they make 9, so 6 are new.
  const std::pair<MULTIPLIER, std::size_t> cases[] = {{MULTIPLIER::TIMES_2, 3}, {MULTIPLIER::TIMES_3, 6}};
  for (auto [multiplier, added] : cases) {
    SCOPED_TRACE(static_cast<int>(multiplier));
    while (squad->rb.size() > 1) squad->rb.back()->object().Get<Ally>()->Die(10);
    Spawn(-0.4f);
    Spawn(0.4f);
    runtime().RunFrames(70);  // past the multiplication cooldown of the case before
    Panel(multiplier);
    leaderRecruit->TriggerEntered(*trigger);
    EXPECT_EQ(squad->rb.size(), 3 + added);
    EXPECT_EQ(squad->recruitment.size(), squad->rb.size());
  }
}

// The cooldown blocks only the growth: the squad stays at 2 instead of reaching 6, yet the second
// panel is counted, vibrates and loses its trigger. A cooldown check that returned before those
// steps would break this.
TEST_F(Gates, ASecondMultiplyingPanelWithinTheCooldownIsUsedUpWithoutEffect) {
  Panel(MULTIPLIER::TIMES_2);
  leaderRecruit->TriggerEntered(*trigger);
  ASSERT_EQ(squad->rb.size(), 2u);
  Multiplier& second = Panel(MULTIPLIER::TIMES_3);
  const int vibrations = Vibrations();
  leaderRecruit->TriggerEntered(*trigger);
  EXPECT_EQ(squad->rb.size(), 2u);
  EXPECT_EQ(second.multiplyCount, 1);
  EXPECT_EQ(Vibrations(), vibrations + 1);
  EXPECT_FALSE(trigger->enabled());
}

TEST_F(Gates, AGateAppliesThePanelOnTheBodysSideAndGivesItsFeedbackOnce) {
  // A body exactly on the centre line takes the left panel, as x = 0 expects the left one's 2
  // soldiers; only x = 0.5 expects the right one's 5.
  for (auto [x, added] : {std::pair{0.0f, 2u}, std::pair{-1.0f, 2u}, std::pair{0.5f, 5u}}) {
    SCOPED_TRACE(x);
    leaderBody->transform().SetPosition({x, 0, 0});
    sf::SceneObject& gateObject = Trigger("Gate");
    auto* left = scene().CreateObject("Left", &gateObject.transform()).Attach<Multiplier>();
    left->multiplier = MULTIPLIER::ADD_2;
    auto* right = scene().CreateObject("Right", &gateObject.transform()).Attach<Multiplier>();
    right->multiplier = MULTIPLIER::ADD_5;
    auto* gate = gateObject.Attach<Gate>();
    // The order carries the side: the left panel goes first, the right one second.
    gate->multi = {left, right};
    gate->col = {trigger};
    const std::size_t before = squad->rb.size();
    const int vibrations = Vibrations();
    leaderRecruit->TriggerEntered(*trigger);
    EXPECT_EQ(squad->rb.size(), before + added);
    EXPECT_EQ(gate->multiplyCount, 1);
    EXPECT_EQ(left->multiplyCount + right->multiplyCount, 0) << "a gate's panel gave feedback of its own";
    EXPECT_EQ(Vibrations(), vibrations + 1);
    leaderRecruit->TriggerEntered(*trigger);
    EXPECT_EQ(squad->rb.size(), before + added);
    runtime().RunFrame();
  }
}

TEST_F(Gates, ABareMultiplyTriggerAddsTwoAndAnUntaggedOneNothing) {
  leaderBody->transform().SetPosition({-1, 0, 3});
  Trigger("Bare");
  leaderRecruit->TriggerEntered(*trigger);
  const auto offsets = NewOffsets(1);
  ASSERT_EQ(offsets.size(), 2u);
  ExpectNear(offsets[0], {-0.4f, 0, 0.3f});
  ExpectNear(offsets[1], {0.4f, 0, 0.3f});
  leaderRecruit->TriggerEntered(*trigger);
  EXPECT_EQ(squad->rb.size(), 3u);

  // The new tag replaces the "Multiply" set by Trigger(), so the tag is the only difference from
  // the bare trigger above. An ignored trigger must also stay switched on.
  Trigger("Plain").SetTag("Untagged");
  leaderRecruit->TriggerEntered(*trigger);
  EXPECT_EQ(squad->rb.size(), 3u);
  EXPECT_TRUE(trigger->enabled());
}

TEST_F(Gates, TwoBodiesReachingOnePanelInOneStepAddOnlyOnce) {
  Spawn(0.8f, 0);
  runtime().RunFrames(24);
  ASSERT_EQ(squad->rb.size(), 2u);
  Panel(MULTIPLIER::ADD_2);  // covers both bodies at once
  // No direct call here: the frames have to deliver the contacts of both bodies. One use gives 2 +
  // 2 = 4 bodies, while a use by each would give 6.
  runtime().RunFrames(4);
  EXPECT_EQ(squad->rb.size(), 4u);
}

}  // namespace
}  // namespace squadfire::test
