// The stages, the squad template and the world's other prefabs: what the session manager, the
// level controller and the particle manager find in them.
#include <fstream>
#include <string>
#include <vector>

#include "engine/effects/ParticleEffect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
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
