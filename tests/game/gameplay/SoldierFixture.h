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
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class SoldierFixture : public ::testing::Test {
 protected:
  SoldierFixture() {
    WriteAssets();
    RegisterGameComponents();
    sf::RuntimeOptions o = TempRuntimeOptions(dir_);
    o.seed = 5;
    runtime_ = std::make_unique<sf::Runtime>(o);
    BuildLevel();
  }
  ~SoldierFixture() override { runtime_.reset(); }

  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  int Vibrations() { return static_cast<int>(runtime_->trace().Events("vibrate").size()); }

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

  GameManager* gm = nullptr;
  LevelController* level = nullptr;
  sf::Transform* road = nullptr;
  PlayerControl* squad = nullptr;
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
    sf::Scene& s = scene();
    gm = s.CreateObject("Game").Attach<GameManager>();
    gm->ally = runtime_->assets().Load<sf::Prefab>("Prefabs/Soldier");
    sf::SceneObject& stage = s.CreateObject("Stage");
    level = stage.Attach<LevelController>();
    sf::SceneObject& roadObject = s.CreateObject("Road", &stage.transform());
    road = &roadObject.transform();
    auto* floor = roadObject.Attach<sf::BoxCollider>();
    floor->SetSize({40, 0.4f, 200});
    floor->SetCenter({0, -0.2f, 50});
    sf::SceneObject& squadObject = s.CreateObject("Squad", &stage.transform());
    squad = squadObject.Attach<PlayerControl>();
    squad->road = road;
    sf::SceneObject& leader = s.CreateObject("Leader", &squadObject.transform());
    leader.SetLayer(8);
    leaderBody = leader.Attach<sf::RigidBody>();
    leaderBody->SetFreeze(sf::Freeze::Rotation);
    auto* capsule = leader.Attach<sf::CapsuleCollider>();
    capsule->SetCenter({0, 0.9f, 0});
    leaderRecruit = leader.Attach<Recruitment>();
    level->playerControl = squad;
    level->player = leader.Attach<Player>();
    level->player->SetEnabled(false);  // soldiers alone: the leader's scan would set the road speed
    squad->rb = {leaderBody};
    squad->recruitment = {leaderRecruit};
    gm->SetLevelController(level);
  }

  TempFolder dir_{"soldier"};
  std::unique_ptr<sf::Runtime> runtime_;
};

/// Near-equality of positions, to a hundredth.
inline void ExpectNear(const sf::Vec3& actual, const sf::Vec3& expected, const std::string& what = "") {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.z, expected.z, 0.01f) << what;
}

}  // namespace squadfire::test
