// Shared by the screen-flow tests: a runtime over a temporary asset folder holding twelve tiny
// fixture screens (each with its screen component), a canvas and a UIManager placed in the scene
// as the play scene has them, and helpers to run the boot to the menu. The log stays off the
// console and the game's debug lines are on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputSourceScripted.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "game/GameComponents.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/RunUntil.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// The twelve screens in the order the boot builds them.
inline const std::vector<std::string>& ScreenNames() {
  static const std::vector<std::string> names = {"Loading", "MainMenu", "Gameplay",   "Tutorial",
                                                 "Shop",    "Settings", "Revive",     "Win",
                                                 "Lose",    "Leave",    "Transition", "Raycast"};
  return names;
}

/// A fresh temporary folder with assets/ and data/, and a runtime over it made on demand.
class ScreenFlowTest : public ::testing::Test {
 protected:
  ScreenFlowTest() {
    RegisterGameComponents();
    Vesk::isDebugBuild = true;
  }
  ~ScreenFlowTest() override {
    runtime_.reset();
    Vesk::isDebugBuild = false;
  }

  /// Writes `text` to `relative` under the asset root.
  void WriteAsset(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }
  /// Writes `text` to `relative` under the data folder.
  void WriteData(const std::string& relative, const std::string& text) { dir_.Write("data/" + relative, text); }

  /// Writes the twelve fixture screens (all but those in `skip`).
  void WriteScreens(bool isPercent = false, const std::vector<std::string>& skip = {}) {
    WriteAsset("Anim/Loading.controller",
               R"({"states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Close", "length": 0.67}]})");
    auto skipped = [&](const std::string& n) { return std::find(skip.begin(), skip.end(), n) != skip.end(); };
    auto plain = [&](const std::string& name, const std::string& component) {
      if (skipped(name)) return;
      WriteAsset("Prefabs/UI/" + name + ".prefab", R"({"name": ")" + name + R"(", "components": [)" +
                                                       (component.empty() ? "" : "\"" + component + "\"") + "]}");
    };
    if (!skipped("Loading")) {
      WriteAsset("Prefabs/UI/Loading.prefab", R"({
        "name": "Loading",
        "components": [
          {"type": "Animator", "fields": {"controller": {"asset": "Anim/Loading"}}},
          {"type": "UILoading", "fields": {"loading": {"ref": "Text", "component": "Text"},
                                           "loadingBar": {"ref": "Bar", "component": "Slider"},
                                           "isPercent": )" +
                                                  std::string(isPercent ? "true" : "false") + R"(}}],
        "children": [{"name": "Text", "components": ["Text"]}, {"name": "Bar", "components": ["Slider"]}]})");
    }
    plain("MainMenu", "UIMenu");
    plain("Gameplay", "UIGameplay");
    plain("Tutorial", "");
    plain("Shop", "UIShop");
    plain("Settings", "UISettings");
    plain("Revive", "UIRevive");
    plain("Win", "UIWin");
    plain("Lose", "UILose");
    plain("Leave", "UILeave");
    plain("Raycast", "InputBlocker");
    if (!skipped("Transition")) {
      WriteAsset("Prefabs/UI/Transition.prefab", R"({
        "name": "Transition",
        "components": [{"type": "UITransition", "fields": {
            "background": {"ref": "Background", "component": "Image"},
            "logo": {"ref": "Logo", "component": "Image"}}}],
        "children": [{"name": "Background", "scale": 6, "components": ["Image"]},
                     {"name": "Logo", "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 0]}}]}]})");
    }
  }

  /// The first stage, a bare object: enough for the session manager to build a level.
  void WriteStage() { WriteAsset("Prefabs/Stages/Stage1.prefab", R"({"name": "Stage1"})"); }

  /// Makes the runtime, then a canvas, a GameManager and a UIManager pointing at the canvas, as
  /// the play scene places them (nothing has started yet).
  UIManager& MakeScene() {
    MakeRuntime();
    game_ = scene().CreateObject("GameManager").Attach<GameManager>();
    sf::SceneObject& canvasObject = scene().CreateObject("Canvas");
    canvasObject.Attach<sf::Canvas>();
    canvas_ = &canvasObject.transform();
    sf::SceneObject& managers = scene().CreateObject("UIManager");
    ui_ = managers.Attach<UIManager>();
    ui_->canvas = canvas_;
    return *ui_;
  }
  void MakeRuntime() {
    sf::RuntimeOptions options = TempRuntimeOptions(dir_);
    runtime_ = std::make_unique<sf::Runtime>(options);
  }

  /// Runs frames until `done` holds (false when `maxFrames` ran out first).
  bool RunUntil(const std::function<bool()>& done, int maxFrames = 2000) {
    return test::RunUntil(runtime(), done, maxFrames);
  }
  /// Writes the screens, makes the scene and runs the boot to its end (the remote read).
  UIManager& Boot(bool isPercent = false) {
    WriteScreens(isPercent);
    WriteStage();
    UIManager& ui = MakeScene();
    EXPECT_TRUE(RunUntil([&] { return !trace().Events("remote_config_read").empty(); })) << "the boot never ended";
    return ui;
  }
  /// Runs frames for `seconds` of real time.
  void RunSeconds(double seconds) { runtime().RunForRealSeconds(seconds); }

  /// The screen states switched to so far, in order.
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (auto& e : runtime_->trace().Events("state")) out.push_back(e["state"].get<std::string>());
    return out;
  }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  sf::Trace& trace() { return runtime_->trace(); }
  sf::Transform& canvas() { return *canvas_; }
  UIManager& ui() { return *ui_; }
  GameManager& game() { return *game_; }
  const std::filesystem::path& dir() const { return dir_.path(); }

 private:
  QuietLog quiet_;
  TempFolder dir_{"screen-flow"};
  std::unique_ptr<sf::Runtime> runtime_;
  sf::Transform* canvas_ = nullptr;
  UIManager* ui_ = nullptr;
  GameManager* game_ = nullptr;
};

}  // namespace squadfire::test
