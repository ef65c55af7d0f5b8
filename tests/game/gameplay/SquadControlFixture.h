// Shared by the squad controller tests: a seeded runtime over a temporary asset folder with a
// stage (a level controller and its road), a squad (the controller, a leader with its body and
// Recruitment, the count bubble) and a soldier template, plus a session manager made in code.
// Level() builds the stage and wires it through the level controller, as a level load does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/Recruitment.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// A squad body that records the formation slots and win messages it is sent.
class SlotProbe : public sf::Component {
 public:
  std::vector<sf::Vec3> slots;
  int wins = 0;
  void SetAllyPos(sf::Vec3 v) { slots.push_back(v); }
  void Win() { ++wins; }
  static void Describe(sf::ComponentType& t) {
    t.Message("SetAllyPos", &SlotProbe::SetAllyPos);
    t.Message("Win", &SlotProbe::Win);
  }
};

class SquadControlFixture : public ::testing::Test {
 protected:
  /// Steering gain set on the session manager; with the headless 160 dpi a full deflection
  /// gives 0.02 + 40 / 160 = 0.27 units per second.
  static constexpr int kSensitivity = 40;
  static constexpr float kFullLateral = 0.27f;

  SquadControlFixture() {
    WriteAssets();
    RegisterGameComponents();
    sf::RuntimeOptions o = TempRuntimeOptions(dir_);
    o.seed = 5;
    runtime_ = std::make_unique<sf::Runtime>(o);
    sf::SceneObject& game = runtime_->scene().CreateObject("Game");
    gm_ = game.Attach<GameManager>();
    gm_->sensitivity = kSensitivity;
    gm_->ally = runtime_->assets().Load<sf::Prefab>("Prefabs/Soldier");
  }
  ~SquadControlFixture() override { runtime_.reset(); }

  /// Builds the stage and wires it; answers its squad controller.
  PlayerControl& Level() {
    sf::SceneObject* stage = runtime_->assets().Spawn("Prefabs/Stage");
    EXPECT_NE(stage, nullptr);
    level_ = stage->Get<LevelController>();
    gm_->SetLevelController(level_);
    level_->Init();
    EXPECT_TRUE(level_->playerControl);
    // These tests drive the squad controller alone: the leader's own scan would set the road speed.
    if (level_->player) level_->player->SetEnabled(false);
    return *level_->playerControl;
  }
  /// The squad controller of the level built by Level().
  PlayerControl& control() { return *level_->playerControl; }
  /// The leader's body.
  sf::RigidBody& Leader() { return *level_->playerControl->rb[0]; }
  sf::Transform& Road() { return *level_->road(); }

  /// Appends a body with a SlotProbe and a Recruitment to the squad's lists, at `position`.
  SlotProbe& AddProbe(const sf::Vec3& position) {
    PlayerControl& pc = *level_->playerControl;
    sf::SceneObject& o = runtime_->scene().CreateObject("Probe", &pc.transform());
    o.transform().SetPosition(position);
    auto* body = o.Attach<sf::RigidBody>();
    body->SetUsesGravity(false);
    o.Attach<sf::SphereCollider>();
    pc.rb.push_back(body);
    pc.recruitment.push_back(o.Attach<Recruitment>());
    return *o.Attach<SlotProbe>();
  }

  sf::Runtime& runtime() { return *runtime_; }
  GameManager& gm() { return *gm_; }
  /// Frames for `seconds` of headless time.
  void RunSeconds(double seconds) { runtime_->RunForRealSeconds(seconds); }

 private:
  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }
  void WriteAssets() {
    Write("Sprites/Bubble0.sprite", R"({"color": "#3a8ee6"})");
    Write("Sprites/Bubble1.sprite", R"({"color": "#e64a3a"})");
    Write("Animations/Soldier.controller", R"({"defaultState": "Blend Tree",
      "parameters": [{"name": "run", "type": "float", "default": 0.0}],
      "states": [{"name": "Blend Tree", "length": 0.8, "loop": true}]})");
    Write("Prefabs/Stage.prefab", R"({"name": "Stage",
      "components": [{"type": "LevelController", "fields": {"playerObj": {"asset": "Prefabs/Squad"}}}],
      "children": [{"name": "Road", "children": [
        {"name": "FinishLine", "position": [0, 0, 80], "components": ["Finish"]},
        {"name": "Base", "position": [0, 0, 100], "components": ["Base"]}]}]})");
    // The leader stands a little off the centre line so the bubble's placement shows it follows.
    Write("Prefabs/Squad.prefab", R"({"name": "Squad",
      "components": [{"type": "PlayerControl", "fields": {
        "troopCount": {"ref": "Bubble/Count"}, "rb": [{"ref": "Leader"}], "recruitment": [{"ref": "Leader"}],
        "runSpeed": 10, "roadSpeed": 7, "bubble": {"ref": "Bubble/Icon"},
        "bubbleSpr": [{"asset": "Sprites/Bubble0"}, {"asset": "Sprites/Bubble1"}]}}],
      "children": [
        {"name": "Leader", "position": [0.5, 0, 2], "components": [
          {"type": "RigidBody", "fields": {"usesGravity": false}},
          {"type": "SphereCollider", "fields": {"radius": 0.3}},
          {"type": "Animator", "fields": {"controller": {"asset": "Animations/Soldier"}}},
          "Recruitment", "Player"]},
        {"name": "Bubble", "children": [
          {"name": "Icon", "components": ["WidgetRect", "Image"]},
          {"name": "Count", "components": ["WidgetRect", "Text"]}]}]})");
    Write("Prefabs/Soldier.prefab", R"({"name": "Soldier", "tag": "Ally", "components": [
      {"type": "RigidBody", "fields": {"usesGravity": false}},
      {"type": "SphereCollider", "fields": {"radius": 0.2, "trigger": true}},
      {"type": "Animator", "fields": {"controller": {"asset": "Animations/Soldier"}}},
      "Ally"]})");
  }

  TempFolder dir_{"squad-control"};
  std::unique_ptr<sf::Runtime> runtime_;
  GameManager* gm_ = nullptr;
  LevelController* level_ = nullptr;
};

}  // namespace squadfire::test
