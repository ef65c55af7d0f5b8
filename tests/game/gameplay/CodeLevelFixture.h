// What the gameplay fixtures that build their level in code share: a seeded runtime over a
// temporary asset folder, and the parts every stage wires: the session manager, the screen manager
// when asked for (kept from booting), a stage with its LevelController, a road, and the squad
// controller on that road. Each fixture adds the bodies, the base or the templates it tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Freeze.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/UIManager.h"
#include "game/gameplay/PlayerControl.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class CodeLevelFixture : public ::testing::Test {
 protected:
  /// Whether the level has a screen manager (disabled, so its boot never builds a level of its own).
  enum class Screens { None, Dormant };

  CodeLevelFixture() { RegisterGameComponents(); }
  ~CodeLevelFixture() override { runtime_.reset(); }

  /// Writes `text` to `relative` under the asset root.
  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }
  /// Makes the runtime over the fixture folder, seeded with `seed`; write the templates first.
  void Start(std::uint64_t seed) { runtime_ = std::make_unique<sf::Runtime>(TempRuntimeOptions(dir_, seed)); }

  /// Makes the session manager, the screen manager if asked for, the stage with its
  /// LevelController, the road and the squad controller on it, and points the level at the squad.
  /// The session manager is not yet told about the level: do that once the leader is wired.
  void BuildStage(Screens screens = Screens::None) {
    sf::Scene& s = scene();
    gm = s.CreateObject("Game").Attach<GameManager>();
    if (screens == Screens::Dormant) {
      ui = s.CreateObject("UI").Attach<UIManager>();
      ui->SetEnabled(false);
    }
    sf::SceneObject& stage = s.CreateObject("Stage");
    level = stage.Attach<LevelController>();
    road = &s.CreateObject("Road", &stage.transform()).transform();
    squad = s.CreateObject("Squad", &stage.transform()).Attach<PlayerControl>();
    squad->road = road;
    level->playerControl = squad;
  }

  /// The leader under the squad on `layer`: a body frozen as `freeze` and a capsule collider; its
  /// body is the squad's only one.
  sf::SceneObject& AddLeader(int layer, sf::Freeze freeze) {
    sf::SceneObject& leader = scene().CreateObject("Leader", &squad->transform());
    leader.SetLayer(layer);
    sf::RigidBody* body = leader.Attach<sf::RigidBody>();
    body->SetFreeze(freeze);
    leader.Attach<sf::CapsuleCollider>();
    squad->rb = {body};
    return leader;
  }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  /// How many trace lines of `event` there are so far.
  std::size_t Events(const std::string& event) { return runtime_->trace().Events(event).size(); }

  GameManager* gm = nullptr;
  UIManager* ui = nullptr;
  LevelController* level = nullptr;
  sf::Transform* road = nullptr;
  PlayerControl* squad = nullptr;

 private:
  TempFolder dir_{"code-level"};
  std::unique_ptr<sf::Runtime> runtime_;
};

}  // namespace squadfire::test
