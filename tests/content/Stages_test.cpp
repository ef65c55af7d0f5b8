// The stages, the squad template and the world's other prefabs: what the session manager, the
// level controller and the particle manager find in them.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/effects/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyGroup.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/SpawnEnemy.h"
#include "tests/content/ContentTestSupport.h"

namespace squadfire::test {
namespace {

class Stages : public ContentFixture {
 protected:
  /// Whether `object` is `ancestor` or lies under it.
  static bool Under(const sf::SceneObject& object, const sf::SceneObject& ancestor) {
    for (const sf::Transform* t = &object.transform(); t; t = t->parent()) {
      if (&t->object() == &ancestor) return true;
    }
    return false;
  }
};

TEST_F(Stages, EveryStageHasItsControllerRoadFinishAndBase) {
  for (int n = 1; n <= 50; ++n) {
    SCOPED_TRACE("Stage" + std::to_string(n));
    sf::SceneObject* stage = assets().Spawn("Prefabs/Stages/Stage" + std::to_string(n));
    ASSERT_NE(stage, nullptr);
    auto* controller = stage->Get<LevelController>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->playerObj, nullptr);
    EXPECT_EQ(controller->playerObj->path, "Prefabs/Squad/Squad");

    ASSERT_FALSE(stage->transform().children().empty());
    sf::SceneObject& road = stage->transform().children()[0]->object();
    EXPECT_EQ(road.name(), "Road");
    EXPECT_NE(ComponentNamed(road, "BoxCollider"), nullptr);
    EXPECT_NE(road.GetBelow<sf::MeshRenderer>(), nullptr);

    // Both ride on the road, so they come closer as it scrolls; the base lies beyond the line.
    auto finishes = stage->GetAllBelow<Finish>(/*includeInactive=*/true);
    auto bases = stage->GetAllBelow<Base>(/*includeInactive=*/true);
    ASSERT_EQ(finishes.size(), 1u);
    ASSERT_EQ(bases.size(), 1u);
    EXPECT_EQ(finishes[0]->object().tag(), "Finish");
    EXPECT_TRUE(Under(finishes[0]->object(), road));
    EXPECT_TRUE(Under(bases[0]->object(), road));
    EXPECT_GT(finishes[0]->transform().position().z, 0.0f);
    EXPECT_GT(bases[0]->transform().position().z, finishes[0]->transform().position().z);
    EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
    warnings_.Clear();
    scene().DestroyNow(stage);
  }
}

// The stage files are written by hand: each stays short enough to read and edit, carries no
// generator's header, and spawns, with everything its parts build when created, without a warning.
TEST_F(Stages, EveryStageFileIsShortHandWrittenAndSpawnsWithoutAWarning) {
  std::vector<std::string> names = {"TestStage"};
  for (int n = 1; n <= 50; ++n) names.push_back("Stage" + std::to_string(n));
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    std::ifstream file(AssetRoot() / "Prefabs/Stages" / (name + ".prefab"));
    ASSERT_TRUE(file.good());
    int lines = 0;
    for (std::string line; std::getline(file, line); ++lines) {
      EXPECT_EQ(line.find("make_assets"), std::string::npos) << "line " << lines + 1 << ": " << line;
    }
    EXPECT_LT(lines, 80);
    sf::SceneObject* stage = assets().Spawn("Prefabs/Stages/" + name);
    ASSERT_NE(stage, nullptr) << warnings_.Dump();
    EXPECT_FALSE(stage->GetAllBelow<Enemy>().empty()) << "its enemy groups made their enemies";
    EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
    warnings_.Clear();
    scene().DestroyNow(stage);
  }
}

TEST_F(Stages, LaterStagesRunLonger) {
  auto finishZ = [&](int n) {
    sf::SceneObject* stage = assets().Spawn("Prefabs/Stages/Stage" + std::to_string(n));
    EXPECT_NE(stage, nullptr);
    if (!stage) return 0.0f;
    const float z = stage->GetBelow<Finish>(true)->transform().position().z;
    scene().DestroyNow(stage);
    return z;
  };
  EXPECT_LT(finishZ(1), finishZ(25));
  EXPECT_LT(finishZ(25), finishZ(50));
}

// What a stage holds on its road, as a player meets it: its beats in road order (G a gate of two
// panels, P a lone panel, C a captive group) and its whole layout (every item's kind and spot).
struct StageLayout {
  std::string beats;
  std::vector<std::tuple<int, std::string, int>> items;  // (road z, kind, x) in tenths
};

StageLayout LayoutOf(sf::SceneObject& stage) {
  std::vector<std::pair<float, char>> beats;
  StageLayout layout;
  auto add = [&](const sf::SceneObject& o, const std::string& kind) {
    const sf::Vec3 at = o.transform().localPosition();
    layout.items.emplace_back(static_cast<int>(std::lround(at.z * 10)), kind, static_cast<int>(std::lround(at.x * 10)));
  };
  for (Gate* g : stage.GetAllBelow<Gate>()) {
    beats.emplace_back(g->transform().localPosition().z, 'G');
    add(g->object(), "gate " + std::to_string(static_cast<int>(g->multi[0]->multiplier)) + "|" +
                         std::to_string(static_cast<int>(g->multi[1]->multiplier)));
  }
  for (Multiplier* m : stage.GetAllBelow<Multiplier>()) {
    if (m->object().GetAbove<Gate>()) continue;
    beats.emplace_back(m->transform().localPosition().z, 'P');
    add(m->object(), "panel " + std::to_string(static_cast<int>(m->multiplier)));
  }
  for (SpawnEnemy* c : stage.GetAllBelow<SpawnEnemy>()) {
    beats.emplace_back(c->transform().localPosition().z, 'C');
    add(c->object(), "captives " + std::to_string(c->numItemsToSpawn));
  }
  for (EnemyGroup* e : stage.GetAllBelow<EnemyGroup>()) {
    add(e->object(), "enemies " + std::to_string(e->count) + "/" + std::to_string(e->columns));
  }
  for (sf::Transform* t : stage.transform().children()[0]->children()) {
    if (t->object().HasTag("Obstacle")) add(t->object(), "barrier");
  }
  std::sort(beats.begin(), beats.end());
  for (const auto& [z, beat] : beats) layout.beats.push_back(beat);
  std::sort(layout.items.begin(), layout.items.end());
  return layout;
}

// No two stages share a layout, no two stages of one look (the five looks cycle every five
// levels, twice over the fifty) share their order of gates, panels and captives, and no five-level
// block repeats the beats of the block before it, so squads at the finish do not repeat with a
// period.
TEST_F(Stages, EveryStageHasItsOwnLayoutAndNoFiveLevelBlockRepeatsTheLast) {
  std::vector<StageLayout> layouts(1);
  for (int n = 1; n <= 50; ++n) {
    sf::SceneObject* stage = assets().Spawn("Prefabs/Stages/Stage" + std::to_string(n));
    ASSERT_NE(stage, nullptr);
    layouts.push_back(LayoutOf(*stage));
    scene().DestroyNow(stage);
  }
  for (int a = 1; a <= 50; ++a) {
    EXPECT_NE(layouts[a].beats.find('G'), std::string::npos) << "Stage" << a << " poses a choice";
    for (int b = a + 1; b <= 50; ++b) {
      EXPECT_NE(layouts[a].items, layouts[b].items) << "Stage" << a << " and Stage" << b;
      const bool sameLook = ((a - 1) % 25) / 5 == ((b - 1) % 25) / 5;
      if (sameLook) {
        EXPECT_NE(layouts[a].beats, layouts[b].beats) << "Stage" << a << " and Stage" << b;
      }
    }
  }
  for (int block = 1; block + 9 <= 50; block += 5) {
    std::vector<std::string> first, next;
    for (int i = 0; i < 5; ++i) {
      first.push_back(layouts[block + i].beats);
      next.push_back(layouts[block + 5 + i].beats);
    }
    EXPECT_NE(first, next) << "levels " << block << " to " << block + 4 << " and the next five";
  }
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(Stages, SquadTemplateHasTheControllerAndTheLeaderFirstInItsBodies) {
  sf::SceneObject* squad = assets().Spawn("Prefabs/Squad/Squad");
  ASSERT_NE(squad, nullptr);
  EXPECT_NE(squad->Get<PlayerControl>(), nullptr);
  auto leaders = squad->GetAllBelow<Player>(true);
  ASSERT_EQ(leaders.size(), 1u);
  EXPECT_NE(leaders[0]->object().GetBelow<sf::MeshRenderer>(), nullptr);
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(Stages, RigsHaveWhatTheSessionManagerLooksFor) {
  sf::SceneObject* water = assets().Spawn("Prefabs/Environment/Water");
  ASSERT_NE(water, nullptr);
  EXPECT_NE(water->GetBelow<sf::MeshRenderer>(true), nullptr);

  sf::SceneObject* reward = assets().Spawn("Prefabs/Environment/RewardHatRig");
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(ObjectsWith(*reward, "GetSkin").size(), 1u);

  sf::SceneObject* shop = assets().Spawn("Prefabs/Environment/ShopPreviewRig");
  ASSERT_NE(shop, nullptr);
  ASSERT_GE(shop->transform().children().size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_NE(ComponentNamed(shop->transform().children()[static_cast<std::size_t>(i)]->object(), "SkinPreview"),
              nullptr)
        << "child " << i;
  }
  EXPECT_NE(assets().Spawn("Prefabs/Items/Chest"), nullptr);
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

TEST_F(Stages, EffectsPlayWhenCreatedAndOnlyTheConfettiKeepsGoing) {
  struct Case {
    const char* name;
    bool looping;
  };
  for (Case c : {Case{"Gunfire", false}, Case{"Base_Explode", false}, Case{"Confetti_Direct", true}}) {
    SCOPED_TRACE(c.name);
    sf::SceneObject* effect = assets().Spawn(std::string("Prefabs/VFX/") + c.name);
    ASSERT_NE(effect, nullptr);
    auto* particles = effect->Get<sf::ParticleEffect>();
    ASSERT_NE(particles, nullptr);
    EXPECT_TRUE(particles->playOnShown);
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_EQ(particles->looping, c.looping);
  }
  sf::SceneObject* coin = assets().Spawn("Prefabs/VFX/Coin");
  ASSERT_NE(coin, nullptr);
  EXPECT_NE(ComponentNamed(*coin, "Coin"), nullptr);
  EXPECT_NE(coin->GetBelow<sf::Text>(), nullptr);
  EXPECT_TRUE(warnings_.NoProblems()) << warnings_.Dump();
}

}  // namespace
}  // namespace squadfire::test
