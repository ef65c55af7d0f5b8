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
#include "tests/support/TempRuntimeOptions.h"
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

class EnemyFixture : public ::testing::Test {
 protected:
  EnemyFixture() {
    Write("Prefabs/Shot.prefab", R"({"name": "Shot", "components": [{"type": "Bullet"}]})");
    RegisterGameComponents();
    sf::ComponentRegistry::Register<HitRecorder>("EnemyHitRecorder");
    sf::RuntimeOptions o = TempRuntimeOptions(dir_);
    o.seed = 11;
    runtime_ = std::make_unique<sf::Runtime>(o);
    Build();
  }
  ~EnemyFixture() override { runtime_.reset(); }

  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }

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

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }

  GameManager* gm = nullptr;
  LevelController* level = nullptr;
  sf::Transform* road = nullptr;
  PlayerControl* squad = nullptr;
  Base* base = nullptr;
  HitRecorder* leader = nullptr;

 private:
  void Build() {
    sf::Scene& s = scene();
    gm = s.CreateObject("Game").Attach<GameManager>();
    gm->bullet = runtime_->assets().Load<sf::Prefab>("Prefabs/Shot");
    sf::SceneObject& stage = s.CreateObject("Stage");
    level = stage.Attach<LevelController>();
    road = &s.CreateObject("Road", &stage.transform()).transform();
    base = s.CreateObject("Base", road).Attach<Base>();
    base->SetEnabled(false);
    sf::SceneObject& squadObject = s.CreateObject("Squad", &stage.transform());
    squad = squadObject.Attach<PlayerControl>();
    squad->road = road;
    sf::SceneObject& body = s.CreateObject("Leader", &squadObject.transform());
    body.SetLayer(9);
    sf::RigidBody* leaderBody = body.Attach<sf::RigidBody>();
    leaderBody->SetFreeze(sf::Freeze::All);
    body.Attach<sf::CapsuleCollider>();
    Player* player = body.Attach<Player>();
    player->SetEnabled(false);
    leader = body.Attach<HitRecorder>();
    level->playerControl = squad;
    level->player = player;
    level->baseTower = base;
    squad->rb = {leaderBody};
    gm->SetLevelController(level);
    runtime().RunFrame();
    gm->SetIsGameplay(true);
  }

  TempFolder dir_{"enemy"};
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
