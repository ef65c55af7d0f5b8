// The shipped road items as a level designer places them: panels and gates with their triggers,
// effects and labels, obstacles, scenery and its markers, the test stage's row of one of each, and
// the gates on the first five stages.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/RaycastAlignerNoOverlap.h"
#include "game/gameplay/SpawnEnemy.h"
#include "tests/game/gameplay/GateFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

// Spawns the game's own prefabs and checks the wiring that the squad and level code depend on.
// Each test builds its items through Make, inspects tags, triggers and components, and runs a
// frame where labels or scenery appear only then. The recorder collects log problems while assets
// load, so most tests end by demanding that none came up. Panels and gates are first checked
// alone, then as parts of whole stages, where their order along z matters.
class RoadItemAssets : public GateFixture {
 protected:
  // Points the fixture at the source tree's asset folder instead of assets written by the test.
  void SetUp() override { Start(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets"); }

  // Spawns a prefab by path. A failed load is recorded as a test failure and yields an empty
  // object, so the caller still gets a reference and its next component check fails in turn.
  sf::SceneObject& Make(const std::string& path) {
    sf::SceneObject* o = runtime().assets().Spawn(path);
    if (!o) {
      ADD_FAILURE() << path << " did not load";
      return scene().CreateObject("missing");
    }
    return *o;
  }

  /// The trigger on `o` itself, or nullptr.
  static sf::Collider* TriggerOn(const sf::SceneObject& o) {
    // Looks at the object's own colliders and passes over solid ones. The tests use this to tell a
    // single panel from a gate's panel, whose trigger sits on the gate's root.
    for (sf::Collider* c : o.GetAll<sf::Collider>()) {
      if (c->trigger()) return c;
    }
    return nullptr;
  }

  // Walks up the parents until the root. The walk begins at the object itself, so an object counts
  // as being under itself.
  static bool Under(const sf::SceneObject& object, const sf::SceneObject& ancestor) {
    for (const sf::Transform* t = &object.transform(); t; t = t->parent()) {
      if (&t->object() == &ancestor) return true;
    }
    return false;
  }

  // A fixture member is built before SetUp runs, so messages from starting the runtime and loading
  // the assets are recorded too.
  LogRecorder warnings_;
};

TEST_F(RoadItemAssets, EveryPanelCarriesItsEffectTriggerAndLabel) {
  struct Case {
    const char* name;
    MULTIPLIER effect;
    const char* label;
  };
  for (Case c : {Case{"Add2", MULTIPLIER::ADD_2, "+2"}, Case{"Add5", MULTIPLIER::ADD_5, "+5"},
                 Case{"Add10", MULTIPLIER::ADD_10, "+10"}, Case{"Times2", MULTIPLIER::TIMES_2, "x2"},
                 Case{"Times3", MULTIPLIER::TIMES_3, "x3"}}) {
    SCOPED_TRACE(c.name);
    sf::SceneObject& panel = Make(std::string("Prefabs/Gates/Panel_") + c.name);
    EXPECT_EQ(panel.tag(), "Multiply");
    EXPECT_NE(TriggerOn(panel), nullptr);
    auto* multiplier = panel.Get<Multiplier>();
    ASSERT_NE(multiplier, nullptr) << "on the trigger's own object";
    EXPECT_EQ(multiplier->multiplier, c.effect);
    ASSERT_TRUE(multiplier->multiText);
    // The panel writes its label in its first frame; before that the text is still the one stored
    // in the asset.
    runtime().RunFrame();
    EXPECT_EQ(multiplier->multiText->text, c.label);
  }
  // The streamed message is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(warnings_.Problems().empty()) << warnings_.Problems().front();
}

// A gate needs one trigger on its root, listed in col, and two panels without colliders of their
// own. The order in multi matters, because the panels are told apart by side: index 0 lies at
// negative x, index 1 at positive x.
TEST_F(RoadItemAssets, EveryGateHasItsTriggerOnTheRootAndItsPanelsLeftThenRight) {
  const char* gates[] = {"Gate_Add2_Add5",     "Gate_Add5_Add10",  "Gate_Add10_Times2", "Gate_Times2_Times3",
                         "Gate_Times3_Add2",   "Gate_Add5_Add2",   "Gate_Add10_Add5",   "Gate_Times2_Add10",
                         "Gate_Add5_Times2",   "Gate_Times2_Add5", "Gate_Add10_Times3", "Gate_Times3_Add10",
                         "Gate_Times3_Times2", "Gate_Add2_Times3"};
  // Indexed by the numeric value of the effect. After the loop all five entries must be set, so
  // the gates together offer every effect.
  bool seen[5] = {};
  for (const char* name : gates) {
    SCOPED_TRACE(name);
    sf::SceneObject& root = Make(std::string("Prefabs/Gates/") + name);
    EXPECT_EQ(root.tag(), "Multiply");
    sf::Collider* trigger = TriggerOn(root);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(root.Get<Multiplier>(), nullptr) << "the squad body must find the Gate, not a panel";
    auto* gate = root.Get<Gate>();
    ASSERT_NE(gate, nullptr);
    ASSERT_EQ(gate->multi.size(), 2u);
    ASSERT_TRUE(gate->multi[0]);
    ASSERT_TRUE(gate->multi[1]);
    EXPECT_LT(gate->multi[0]->transform().position().x, 0);
    EXPECT_GT(gate->multi[1]->transform().position().x, 0);
    ASSERT_EQ(gate->col.size(), 1u);
    EXPECT_EQ(gate->col[0].Get(), trigger);
    for (auto& panel : gate->multi) {
      EXPECT_EQ(panel->object().Get<sf::Collider>(), nullptr) << "one trigger per gate";
      seen[static_cast<int>(panel->multiplier)] = true;
    }
    runtime().RunFrame();
    // The expected text comes from Multiplier::Label, so this checks that each panel is wired to
    // its own text; the literal labels are checked on the single panels above.
    EXPECT_EQ(gate->multi[0]->multiText->text, Multiplier::Label(gate->multi[0]->multiplier));
    EXPECT_EQ(gate->multi[1]->multiText->text, Multiplier::Label(gate->multi[1]->multiplier));
  }
  EXPECT_TRUE(std::all_of(std::begin(seen), std::end(seen), [](bool b) { return b; }));
  EXPECT_TRUE(warnings_.Problems().empty()) << warnings_.Problems().front();
}

TEST_F(RoadItemAssets, ObstaclesAreTriggersTaggedObstacle) {
  for (const char* name : {"Obstacle_Block", "Obstacle_Wall"}) {
    sf::SceneObject& o = Make(std::string("Prefabs/Obstacles/") + name);
    EXPECT_EQ(o.tag(), "Obstacle") << name;
    EXPECT_NE(TriggerOn(o), nullptr) << name;
  }
  EXPECT_TRUE(warnings_.Problems().empty()) << warnings_.Problems().front();
}

TEST_F(RoadItemAssets, TheSceneryMarkerSeesTheLayerOfEveryItemItPlaces) {
  sf::SceneObject& marker = Make("Prefabs/Scenery/SceneryAligner");
  auto* aligner = marker.Get<RaycastAlignerNoOverlap>();
  ASSERT_NE(aligner, nullptr);
  ASSERT_FALSE(aligner->itemsToPickFrom.empty());
  for (const auto& item : aligner->itemsToPickFrom) {
    ASSERT_NE(item, nullptr);
    sf::SceneObject* o = runtime().assets().Spawn(*item, nullptr);
    ASSERT_NE(o, nullptr);
    // The next marker finds a placed item through this mask and through the item's collider. If
    // either were missing, a second item could be dropped onto the same spot.
    EXPECT_TRUE(sf::MaskHas(static_cast<std::uint32_t>(aligner->spawnedObjectLayer), o->layer())) << o->name();
    EXPECT_NE(o->Get<sf::Collider>(), nullptr) << o->name();
  }
  EXPECT_TRUE(warnings_.Problems().empty()) << warnings_.Problems().front();
}

TEST_F(RoadItemAssets, TheTestStageMeetsAPanelAGateCaptivesAndAnObstacleInThatOrder) {
  sf::SceneObject& stage = Make("Prefabs/Stages/TestStage");
  ASSERT_NE(stage.Get<LevelController>(), nullptr);
  // The road is taken by position as the stage's first child, so the order of children in the
  // asset counts; the name check confirms it.
  sf::SceneObject& road = stage.transform().children()[0]->object();
  EXPECT_EQ(road.name(), "Road");
  auto finishes = stage.GetAllBelow<Finish>(true);
  ASSERT_EQ(finishes.size(), 1u);
  ASSERT_EQ(stage.GetAllBelow<Base>(true).size(), 1u);

  auto panels = road.GetAllBelow<Multiplier>();
  auto gates = road.GetAllBelow<Gate>();
  auto groups = road.GetAllBelow<SpawnEnemy>();
  // Tags are searched across the whole scene rather than below the road, which is why the
  // obstacle's ancestry is checked separately further down.
  auto obstacles = scene().AllTagged("Obstacle");
  ASSERT_EQ(gates.size(), 1u);
  ASSERT_EQ(panels.size(), 3u);  // the single panel and the gate's two
  ASSERT_EQ(groups.size(), 1u);
  ASSERT_EQ(obstacles.size(), 1u);
  Multiplier* single = nullptr;
  // All three panels are visited, but the two in the gate have no trigger on their own object, so
  // the one that remains is the single panel.
  for (Multiplier* p : panels) {
    if (TriggerOn(p->object())) single = p;
  }
  ASSERT_NE(single, nullptr);
  EXPECT_EQ(single->multiplier, MULTIPLIER::ADD_10);
  // The squad's front soldier reaches the gate right of the centre line and takes its right panel.
  EXPECT_EQ(gates[0]->PanelFor(0.5f)->multiplier, MULTIPLIER::TIMES_2);
  EXPECT_EQ(groups[0]->numItemsToSpawn, 10);
  EXPECT_TRUE(Under(*obstacles[0], road));

  // World z in the order the squad should meet them: panel, gate, captives, obstacle, finish. As
  // the values must be sorted, testing that the first is above zero covers the rest.
  const float zs[] = {single->transform().position().z, gates[0]->transform().position().z,
                      groups[0]->transform().position().z, obstacles[0]->transform().position().z,
                      finishes[0]->transform().position().z};
  EXPECT_TRUE(std::is_sorted(std::begin(zs), std::end(zs)));
  EXPECT_GT(zs[0], 0.0f) << "ahead of the squad";

  // Built behind the menu, the markers drop scenery onto the banks beside the road.
  runtime().RunFrame();
  int scenery = 0;
  // Placed items have no parent, so they are found among the scene's roots. The comparison adds 1
  // for each root on the layer and 0 otherwise.
  for (sf::Transform* t : scene().roots()) scenery += t->object().layer() == 11;  // the scenery layer
  EXPECT_EQ(scenery, 6);
  // The captive group's own assets are checked with the squad's; here only the stage's parts count.
  for (const std::string& line : warnings_.Problems()) {
    // Problems are tolerated only when their line names a squad prefab; any other line fails the
    // test.
    EXPECT_NE(line.find("Prefabs/Squad/"), std::string::npos) << line;
  }
}

TEST_F(RoadItemAssets, TheFirstFiveStagesCarryGatesAndPanelsBeforeTheFinish) {
  for (int n = 1; n <= 5; ++n) {
    SCOPED_TRACE("Stage" + std::to_string(n));
    sf::SceneObject& stage = Make("Prefabs/Stages/Stage" + std::to_string(n));
    sf::SceneObject& road = stage.transform().children()[0]->object();
    const float finish = stage.GetBelow<Finish>(true)->transform().position().z;
    auto gates = road.GetAllBelow<Gate>();
    EXPECT_GE(gates.size(), 1u);
    int singles = 0;
    for (Multiplier* p : road.GetAllBelow<Multiplier>()) {
      // Counts only panels with their own trigger, while the position checks below also cover the
      // panels inside gates. Each must lie strictly between the start at z = 0 and the finish.
      singles += TriggerOn(p->object()) != nullptr;
      EXPECT_GT(p->transform().position().z, 0.0f);
      EXPECT_LT(p->transform().position().z, finish);
    }
    EXPECT_GE(singles, 1);
    // Removed at once, so that the stages do not pile up in the scene while the loop goes on.
    scene().DestroyNow(&stage);
  }
  EXPECT_TRUE(warnings_.Problems().empty()) << warnings_.Problems().front();
}

}  // namespace
}  // namespace squadfire::test
