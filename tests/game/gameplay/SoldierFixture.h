// Shared by the soldier and recruit tests: a seeded runtime over a temporary asset folder with a
// small soldier template (tag "Ally", an upright capsule body and an Ally) and a captive template,
// and a level built in code the way a stage wires it: the session manager with its soldier
// template, a stage with a LevelController, a road with a floor, and a squad of one leader (body,
// collider, Recruitment) under its squad controller.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "tests/game/gameplay/CodeLevelFixture.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class SoldierFixture : public CodeLevelFixture {
 protected:
  SoldierFixture() {
    WriteAssets();
    Start(5);
    BuildLevel();
  }

  int Vibrations() { return static_cast<int>(Events("vibrate")); }

  /// A soldier grown next to the leader, as a gate would make it.
  Ally& Spawn(float x = 0, float z = 0.3f) {
    const std::size_t before = squad->rb.size();
    leaderRecruit->SpawnAlly(x, z);
    EXPECT_EQ(squad->rb.size(), before + 1);
    return *squad->rb.back()->object().Get<Ally>();
  }
  /// The soldiers (every body but the leader's), in list order.
  std::vector<Ally*> Soldiers() {
    std::vector<Ally*> out;
    for (std::size_t i = 1; i < squad->rb.size(); ++i) out.push_back(squad->rb[i]->object().Get<Ally>());
    return out;
  }

  sf::RigidBody* leaderBody = nullptr;
  Recruitment* leaderRecruit = nullptr;

 private:
  void WriteAssets() {
    auto soldier = [](const std::string& name, int layer) {
      return R"({"name": ")" + name + R"(", "tag": "Ally", "layer": )" + std::to_string(layer) + R"(,
        "components": [
          {"type": "RigidBody", "fields": {"constraints": 56}},
          {"type": "CapsuleCollider", "fields": {"radius": 0.3, "height": 1.6, "center": [0, 0.8, 0]}},
          {"type": "Ally", "fields": {"layerMask": 1024}}]})";
    };
    Write("Prefabs/Soldier.prefab", soldier("Soldier", 8));
    Write("Prefabs/Captive.prefab", soldier("Captive", 0));
  }

  void BuildLevel() {
    BuildStage();
    gm->ally = runtime().assets().Load<sf::Prefab>("Prefabs/Soldier");
    auto* floor = road->object().Attach<sf::BoxCollider>();
    floor->SetSize({40, 0.4f, 200});
    floor->SetCenter({0, -0.2f, 50});
    sf::SceneObject& leader = AddLeader(8, sf::Freeze::Rotation);
    leaderBody = squad->rb[0].Get();
    leader.Get<sf::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
    leaderRecruit = leader.Attach<Recruitment>();
    level->player = leader.Attach<Player>();
    level->player->SetEnabled(false);  // soldiers alone: the leader's scan would set the road speed
    squad->recruitment = {leaderRecruit};
    gm->SetLevelController(level);
  }
};

/// Near-equality of positions, to a hundredth.
inline void ExpectNear(const sf::Vec3& actual, const sf::Vec3& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

}  // namespace squadfire::test
