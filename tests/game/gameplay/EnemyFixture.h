// Shared by the enemy and bullet tests: a seeded runtime over a temporary asset folder with a
// bullet template, and a level built in code the way a stage wires it: the session manager, a
// stage with its LevelController, a road, a base, and a squad controller whose leader is a body on
// layer 9. The leader's own behaviour is switched off; a recorder on it counts what the enemies'
// shots and messages reach, so these tests see only the enemies' side.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "tests/game/gameplay/CodeLevelFixture.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// Counts the named messages a squad body receives from the enemies.
class HitRecorder : public sf::Component {
 public:
  int hits = 0;
  int damage = 0;
  int maxRadius = 0;
  void OnDie(int dmg) {
    ++hits;
    damage += dmg;
  }
  void OnMaxRadius() { ++maxRadius; }
  static void Describe(sf::ComponentType& t) {
    t.Message("Die", &HitRecorder::OnDie);
    t.Message("SetMaxRadius", &HitRecorder::OnMaxRadius);
  }
};

class EnemyFixture : public CodeLevelFixture {
 protected:
  EnemyFixture() {
    Write("Prefabs/Shot.prefab", R"({"name": "Shot", "components": [{"type": "Bullet"}]})");
    sf::ComponentRegistry::Register<HitRecorder>("EnemyHitRecorder");
    Start(11);
    Build();
  }

  /// An enemy on layer 10 standing on the road at `position`, seeing layer 9.
  Enemy* EnemyAt(sf::Vec3 position) {
    sf::SceneObject& o = scene().CreateObject("Enemy", road);
    o.SetLayer(10);
    o.transform().SetPosition(position);
    o.Attach<sf::CapsuleCollider>();
    Enemy* e = o.Attach<Enemy>();
    e->layerMask = 1 << 9;
    return e;
  }

  /// A squad soldier on layer 9 at `position`, counted in the squad's bodies.
  Ally* SoldierAt(sf::Vec3 position) {
    sf::SceneObject& o = scene().CreateObject("Soldier", &squad->transform());
    o.SetLayer(9);
    o.transform().SetPosition(position);
    sf::RigidBody* body = o.Attach<sf::RigidBody>();
    body->SetFreeze(sf::Freeze::All);
    o.Attach<sf::CapsuleCollider>();
    Ally* a = o.Attach<Ally>();
    squad->rb.push_back(body);
    return a;
  }

  /// Number of bullets in the scene.
  int Bullets() { return static_cast<int>(scene().All<Bullet>().size()); }

  Base* base = nullptr;
  HitRecorder* leader = nullptr;

 private:
  void Build() {
    BuildStage();
    gm->bullet = runtime().assets().Load<sf::Prefab>("Prefabs/Shot");
    base = scene().CreateObject("Base", road).Attach<Base>();
    base->SetEnabled(false);
    sf::SceneObject& body = AddLeader(9, sf::Freeze::All);
    Player* player = body.Attach<Player>();
    player->SetEnabled(false);
    leader = body.Attach<HitRecorder>();
    level->player = player;
    level->baseTower = base;
    gm->SetLevelController(level);
    runtime().RunFrame();
    gm->SetIsGameplay(true);
  }
};

}  // namespace squadfire::test
