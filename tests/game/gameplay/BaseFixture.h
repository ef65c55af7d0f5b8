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
#include "tests/game/gameplay/CodeLevelFixture.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// The defender template's component: keeps the posts it is sent to.
class PostRecorder : public sf::Component {
 public:
  std::vector<sf::Vec3> posts;
  void OnMoveToPos(sf::Vec3 p) { posts.push_back(p); }
  static void Describe(sf::ComponentType& t) { t.Message("MoveToPos", &PostRecorder::OnMoveToPos); }
};

class BaseFixture : public CodeLevelFixture {
 protected:
  BaseFixture() {
    Write("Prefabs/Defender.prefab", R"({"name": "Defender", "components": ["BaseTestPostRecorder"]})");
    sf::ComponentRegistry::Register<PostRecorder>("BaseTestPostRecorder");
    Start(7);
  }

  /// Builds the level and a base of `hp` hit points at road z `zb`, then runs its first frame.
  void BuildLevel(int hp = 100, float zb = 60, bool withRenderer = true) {
    BuildStage(Screens::Dormant);
    sf::Scene& s = scene();
    gm->enemy = runtime().assets().Load<sf::Prefab>("Prefabs/Defender");
    road->SetPosition({0, 0, -20});  // the road has moved on by the time the squad reaches the base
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

  /// Runs frames until the bar's tween has settled.
  void Settle() { runtime().RunFrames(30); }
  bool BarShown() { return base->hpFill->transform().parent()->object().shownSelf(); }

  Base* base = nullptr;
  sf::SceneObject* broken = nullptr;
};

}  // namespace squadfire::test
