// Shared by the skin tests that do not boot the game: a runtime over an empty temporary folder with
// a session manager, a screen manager that never runs its boot (no frames are run while it is in
// the scene), the shop's component, the new-hat panel and a hat preview model, and short ways to
// set the owned hats and read what the store holds.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/UIManager.h"
#include "game/screens/UIShop.h"
#include "game/screens/UISkin.h"
#include "game/shop/SkinPreview.h"
#include "tests/support/TempRuntimeOptions.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

class SkinFixture : public ::testing::Test {
 protected:
  SkinFixture() {
    RegisterGameComponents();
    sf::RuntimeOptions o = TempRuntimeOptions(dir_);
    runtime_ = std::make_unique<sf::Runtime>(o);
  }
  ~SkinFixture() override { runtime_.reset(); }

  sf::Runtime& runtime() { return *runtime_; }
  sf::Scene& scene() { return runtime_->scene(); }
  GameManager& gm() { return *GameManager::Instance(); }

  /// The shop's component, made known to the screen manager as the boot would.
  UIShop& Shop() {
    if (!shop_) {
      shop_ = scene().CreateObject("Shop").Attach<UIShop>();
      UIManager::Instance()->uiShop = shop_;
    }
    return *shop_;
  }
  /// The new-hat panel, shown, with its Continue button wired.
  UISkin& Panel() {
    if (!panel_) {
      sf::SceneObject& o = scene().CreateObject("NewSkin");
      sf::SceneObject& button = scene().CreateObject("Continue");
      button.transform().SetParent(&o.transform());
      panel_ = o.Attach<UISkin>();
      panel_->cont = button.Attach<sf::Button>();
      panel_->Started();
    }
    return *panel_;
  }

  /// A preview model, "HatPreview", with hats 1 to 5 as hidden children (entry 0 unused).
  SkinPreview& HatPreview() {
    sf::SceneObject& model = scene().CreateObject("HatPreview");
    SkinPreview* preview = model.Attach<SkinPreview>();
    preview->skinObj.emplace_back();
    for (int h = 1; h <= 5; ++h) {
      sf::SceneObject& hat = scene().CreateObject("Hat" + std::to_string(h));
      hat.transform().SetParent(&model.transform());
      hat.SetShown(false);
      preview->skinObj.emplace_back(&hat);
    }
    return *preview;
  }

  /// Owns exactly the treasure hats `hats` (hat 0 stays owned) and stores the flags.
  void Own(std::initializer_list<int> hats) {
    gm().skinBought.fill(false);
    gm().skinBought[0] = true;
    for (int h : hats) gm().skinBought[static_cast<std::size_t>(h)] = true;
    gm().SaveSkinBought();
  }
  /// The profile member `key` as stored under "_data".
  nlohmann::json Stored(const std::string& key) {
    const auto record = nlohmann::json::parse(runtime_->prefs().GetString("_data", ""), nullptr, false);
    return record.is_object() && record.contains(key) ? record[key] : nlohmann::json();
  }
  /// The stored flag of hat `hat`, or -1 when its key is missing.
  int StoredHat(int hat) {
    const std::string key = std::string(GameManager::kSkinBoughtKey) + std::to_string(hat);
    return runtime_->prefs().HasKey(key) ? runtime_->prefs().GetInt(key, -1) : -1;
  }

 private:
  TempFolder dir_{"skin"};
  std::unique_ptr<sf::Runtime> runtime_;
  sf::Ref<UIShop> shop_;
  sf::Ref<UISkin> panel_;
};

}  // namespace squadfire::test
