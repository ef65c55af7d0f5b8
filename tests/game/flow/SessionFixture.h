// Shared by the session tests: a seeded runtime over a temporary folder holding small fixture
// assets (fifty stages with a squad, a finish line and a base; the water and the two cosmetic rigs;
// the chest, the reward coin and the confetti; five water and five sky materials) and a play
// prefab that places the camera, the level parent, a dormant screen manager and the session
// manager with its designer-set references, as the play scene does.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

/// Runs `routine` and sets `done` when it ends.
inline sf::Routine Await(sf::Routine routine, bool& done) {
  co_await routine;
  done = true;
}

/// A runtime over fresh fixture assets; the play prefab is instantiated by Play().
class SessionFixture : public ::testing::Test {
 protected:
  SessionFixture() {
    WriteFixtureAssets();
    RegisterGameComponents();
  }
  ~SessionFixture() override { runtime_.reset(); }

  /// Writes `text` to `relative` under the asset root.
  void Write(const std::string& relative, const std::string& text) { dir_.Write("assets/" + relative, text); }

  /// Makes the runtime (once): data in the fixture's data folder, seeded, with `settings`.
  sf::Runtime& Start(std::map<std::string, std::string> settings = {}) {
    if (!runtime_) {
      sf::RuntimeOptions o = TempRuntimeOptions(dir_);
      o.seed = 11;
      o.settings = std::move(settings);
      runtime_ = std::make_unique<sf::Runtime>(o);
    }
    return *runtime_;
  }
  /// Ends the runtime (its preferences are flushed), so the next Start is a new run on the same data.
  void Stop() { runtime_.reset(); }

  /// Instantiates the play prefab and answers its session manager.
  GameManager& Play() {
    sf::Runtime& r = Start();
    sf::SceneObject* play = r.assets().Spawn("Prefabs/Play");
    EXPECT_NE(play, nullptr);
    GameManager* gm = play ? play->GetBelow<GameManager>() : nullptr;
    EXPECT_NE(gm, nullptr);
    return *gm;
  }

  /// Runs `routine` (on the session manager's object) frame by frame until it ends; false if it
  /// did not end within `maxFrames`.
  bool RunToEnd(GameManager& gm, sf::Routine routine, int maxFrames = 120) {
    bool done = false;
    gm.StartRoutine(Await(std::move(routine), done));
    for (int i = 0; i < maxFrames && !done; ++i) runtime_->RunFrame();
    return done;
  }
  /// Play(), then Preload to its end.
  GameManager& Booted() {
    GameManager& gm = Play();
    EXPECT_TRUE(RunToEnd(gm, gm.Preload()));
    return gm;
  }
  /// Runs frames for `seconds` of headless time.
  void RunSeconds(double seconds) { runtime_->RunForRealSeconds(seconds); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::PrefsStore& prefs() { return runtime_->prefs(); }
  std::vector<nlohmann::json> Events(std::string_view name) const { return runtime_->trace().Events(name); }
  const std::filesystem::path& dir() const { return dir_.path(); }
  /// The stage instances under the level parent.
  int StageCount() {
    sf::SceneObject* level = runtime_->scene().Find("Play/Level");
    int n = 0;
    if (level) {
      for (sf::Transform* child : level->transform().children()) n += !child->object().destroyPending();
    }
    return n;
  }

 private:
  void WriteFixtureAssets();

  TempFolder dir_{"session"};
  std::unique_ptr<sf::Runtime> runtime_;
};

inline void SessionFixture::WriteFixtureAssets() {
  for (int i = 0; i < 5; ++i) {
    Write("Materials/Water" + std::to_string(i) + ".material", R"({"shader": "Water"})");
    Write("Materials/Sky" + std::to_string(i) + ".material", R"({"shader": "Sky"})");
  }
  // Stage n: the road is child 0 and carries the finish line at z 80 and the base at z 100.
  for (int n = 1; n <= 50; ++n) {
    Write("Prefabs/Stages/Stage" + std::to_string(n) + ".prefab", R"({
      "name": "Stage)" + std::to_string(n) + R"(",
      "components": [{"type": "LevelController", "fields": {"playerObj": {"asset": "Prefabs/Squad"}}}],
      "children": [{"name": "Road", "children": [
        {"name": "FinishLine", "position": [0, 0, 80], "components": ["Finish"]},
        {"name": "Base", "position": [0, 0, 100], "components": ["Base"]}]}]})");
  }
  Write("Prefabs/Squad.prefab", R"({"name": "Squad", "components": ["PlayerControl"],
    "children": [{"name": "Leader", "position": [0.5, 0, 2], "components": ["Player"]}]})");
  Write("Prefabs/Water.prefab",
        R"({"name": "Water", "children": [{"name": "Surface", "components": ["MeshRenderer"]}]})");
  Write("Prefabs/RewardRig.prefab",
        R"({"name": "RewardRig", "children": [{"name": "Model", "components": ["GetSkin"]}]})");
  Write("Prefabs/ShopRig.prefab", R"({"name": "ShopRig", "children": [
    {"name": "HatPreview", "components": ["SkinPreview"]}, {"name": "ColorPreview", "components": ["SkinPreview"]}]})");
  Write("Prefabs/Chest.prefab", R"({"name": "Chest"})");
  Write("Prefabs/VFX/Coin.prefab", R"({"name": "Coin",
    "components": ["Text", {"type": "Coin", "fields": {"coinText": {"ref": ".", "component": "Text"}}}]})");
  Write("Prefabs/VFX/Confetti_Direct.prefab", R"({"name": "Confetti_Direct"})");

  std::string waterMats, skyMats;
  for (int i = 0; i < 5; ++i) {
    waterMats += std::string(i ? ", " : "") + R"({"asset": "Materials/Water)" + std::to_string(i) + "\"}";
    skyMats += std::string(i ? ", " : "") + R"({"asset": "Materials/Sky)" + std::to_string(i) + "\"}";
  }
  Write("Prefabs/Play.prefab", R"({"name": "Play", "children": [
    {"name": "Main Camera", "tag": "MainCamera", "position": [0, 6, -8],
     "components": ["Camera", {"type": "CameraMovement", "fields": {"offset": [0, 6, 8]}}]},
    {"name": "Level", "position": [0, 0, 3]},
    {"name": "UI", "components": [{"type": "UIManager", "enabled": false}]},
    {"name": "Game", "components": [{"type": "GameManager", "fields": {
      "cam": {"ref": "Main Camera", "component": "Camera"},
      "camMove": {"ref": "Main Camera", "component": "CameraMovement"},
      "objectParent": {"ref": "Level"},
      "chest": {"asset": "Prefabs/Chest"},
      "waterObj": {"asset": "Prefabs/Water"},
      "camNewObj": {"asset": "Prefabs/RewardRig"},
      "camShopObj": {"asset": "Prefabs/ShopRig"},
      "waterMats": [)" + waterMats +
                                   R"(],
      "skyboxMats": [)" + skyMats + R"(]}}]}]})");
}

}  // namespace squadfire::test
