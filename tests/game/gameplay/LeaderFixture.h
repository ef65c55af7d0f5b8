// Shared by the squad leader's tests: a seeded runtime over a temporary asset folder with a bullet
// template, and a level built in code the way a stage wires it: the session manager (bullet,
// camera rig), the screen manager (kept from booting), a stage with its LevelController, a road,
// and a squad of one leader (body, collider, Recruitment, Player, a hit-point bar) under its squad
// controller. A recorder component on the targets counts what the leader's shots and messages reach.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "tests/game/gameplay/CodeLevelFixture.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// Counts the named messages a target of the leader receives.
class Recorder : public sf::Component {
 public:
  int dies = 0;
  int shots = 0;
  void OnDie() { ++dies; }
  void OnShot() { ++shots; }
  static void Describe(sf::ComponentType& t) {
    t.Message("Die", &Recorder::OnDie);
    t.Message("Shot", &Recorder::OnShot);
  }
};

class LeaderFixture : public CodeLevelFixture {
 protected:
  LeaderFixture() {
    Write("Prefabs/Shot.prefab", R"({"name": "Shot", "components": []})");
    sf::ComponentRegistry::Register<Recorder>("CombatRecorder");
    Start(7);
  }

  /// Builds the level with the HP upgrade at `hpLevel`; the leader's hit points follow it on the
  /// first frame.
  void BuildLevel(int hpLevel = 1) {
    BuildStage(Screens::Dormant);
    sf::Scene& s = scene();
    gm->SetUpgradeHP(hpLevel);
    gm->bullet = runtime().assets().Load<sf::Prefab>("Prefabs/Shot");
    sf::SceneObject& leader = AddLeader(9, sf::Freeze::All);
    leaderBody = squad->rb[0].Get();
    leader.Get<sf::CapsuleCollider>()->SetCenter({0, 0.9f, 0});
    leader.Attach<Recruitment>();
    player = leader.Attach<Player>();
    player->playerControl = squad;
    player->layerMask = 1 << 10;
    sf::SceneObject& bar = s.CreateObject("Bar", &leader.transform());
    bar.SetShown(false);
    player->hpFill = s.CreateObject("Fill", &bar.transform()).Attach<sf::Image>();
    level->player = player;
    squad->recruitment = {leader.Get<Recruitment>()};
    gm->SetLevelController(level);
    runtime().RunFrame();
  }

  /// An object on the enemies' layer `dz` in front of the leader, with a recorder on it.
  sf::SceneObject& TargetAt(float dz, bool enemy) {
    sf::SceneObject& o = scene().CreateObject(enemy ? "Enemy" : "Tower", road);
    o.SetLayer(10);
    o.transform().SetPosition(player->transform().position() + sf::Vec3(0, 0.5f, dz));
    o.Attach<sf::SphereCollider>();
    o.Attach<Recorder>();
    if (enemy) o.Attach<Enemy>();
    return o;
  }

  bool BarShown() { return player->hpFill->transform().parent()->object().shownSelf(); }

  sf::RigidBody* leaderBody = nullptr;
  Player* player = nullptr;
};

}  // namespace squadfire::test
