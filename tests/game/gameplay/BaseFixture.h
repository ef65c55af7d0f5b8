// Shared by the base and chest tests: a seeded runtime over a temporary asset folder whose enemy
// template records the post it is sent to, and a level built in code the way a stage wires it:
// the session manager, the screen manager (kept from booting), a stage with its LevelController,
// a road with the squad controller, and a base on the road with its bar, intact part and pieces.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Prefab.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/PlayerControl.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// Stands in for a defender: keeps the posts it is sent to.
class PostRecorder : public sf::Component {
 public:
  std::vector<sf::Vec3> posts;
  void OnMoveToPos(sf::Vec3 p) { posts.push_back(p); }
  static void Describe(sf::ComponentType& t) { t.Message("MoveToPos", &PostRecorder::OnMoveToPos); }
};

class BaseFixture : public ::testing::Test {
 protected:
  BaseFixture() {
    Write("Prefabs/Defender.prefab", R"({"name": "Defender", "components": ["BaseTestPostRecorder"]})");
    RegisterGameComponents();
    sf::ComponentRegistry::Register<PostRecorder>("BaseTestPostRecorder");
    sf::RuntimeOptions o = TempRuntimeOptions(dir_);
    o.seed = 7;
    runtime_ = std::make_unique<sf::Runtime>(o);
  }
  ~BaseFixture() override { runtime_.reset(); }

  /// Builds the level and a base of `hp` hit points at road z `zb`, then runs its first frame.
  void BuildLevel(int hp = 100, float zb = 60, bool withRenderer = true) {
    sf::Scene& s = scene();
    gm = s.CreateObject("Game").Attach<GameManager>();
    gm->enemy = runtime_->assets().Load<sf::Prefab>("Prefabs/Defender");
    ui = s.CreateObject("UI").Attach<UIManager>();
    ui->SetEnabled(false);  // screens only: its boot would build a level of its own over this one
    sf::SceneObject& stage = s.CreateObject("Stage");
    level = stage.Attach<LevelController>();
    road = &s.CreateObject("Road", &stage.transform()).transform();
    road->SetPosition({0, 0, -20});  // the road has moved on by the time the squad reaches the base
    squad = s.CreateObject("Squad", &stage.transform()).Attach<PlayerControl>();
    squad->road = road;
    level->playerControl = squad;
    gm->SetLevelController(level);
    gm->SetIsGameplay(true);

    sf::SceneObject& baseObject = s.CreateObject("Base", road);
    baseObject.transform().SetLocalPosition({0, 0, zb});
    base = baseObject.Attach<Base>();
    base->hp = hp;
    sf::SceneObject& intact = s.CreateObject("Intact", &baseObject.transform());
    base->baseObj = {&intact};
    if (withRenderer) base->baseRender = intact.Attach<sf::MeshRenderer>();
    broken = &s.CreateObject("Broken", &baseObject.transform());
    broken->SetShown(false);
    for (int i = 0; i < 2; ++i) {
      sf::SceneObject& piece = s.CreateObject("Piece", &broken->transform());
      piece.transform().SetLocalPosition({static_cast<float>(i), 1, 0});
      piece.Attach<sf::SphereCollider>();
      base->rb.emplace_back(piece.Attach<sf::RigidBody>());
    }
    base->force = 10;
    base->radius = 5;
    sf::SceneObject& bar = s.CreateObject("Bar", &baseObject.transform());
    bar.SetShown(false);
    base->hpFill = s.CreateObject("Fill", &bar.transform()).Attach<sf::Image>();
    sf::SceneObject& spawn = s.CreateObject("Spawn", &baseObject.transform());
    spawn.transform().SetLocalPosition({0, 0, -3});
    base->spawnPos = &spawn.transform();
    runtime().RunFrame();
  }

  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }

  /// Runs frames until the bar's tween has settled.
  void Settle() { runtime().RunFrames(30); }
  bool BarShown() { return base->hpFill->transform().parent()->object().shownSelf(); }
  std::size_t Events(const std::string& name) { return runtime_->trace().Events(name).size(); }
  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }

  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  LevelController* level = nullptr;
  sf::Transform* road = nullptr;
  PlayerControl* squad = nullptr;
  Base* base = nullptr;
  sf::SceneObject* broken = nullptr;

 private:
  TempFolder dir_{"base"};
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
