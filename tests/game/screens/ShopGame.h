// Shared by the shop tests: the real game, headless, on the real assets, booted to the menu over a
// stored profile and opened on the shop; the shop's widgets by their asset paths; and the trace
// read from a point on.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PrefsStore.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/flow/GameManager.h"
#include "game/screens/UIShop.h"
#include "game/shop/SkinPreview.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TestNamespaces.h"

namespace squadfire::test {

inline constexpr const char* kShop = "Canvas/Shop";
/// Boots to the menu, lets the rewarded ad load, and opens the shop.
inline constexpr const char* kToShop =
    "wait-state MENU 20\nwait-real 0.8\ntap Canvas/MainMenu/Shop\nwait-state SHOP 2\n";

/// What an earlier run left in the store: the profile's values and the owned-hat flags.
struct StoredProfile {
  int money = 100;
  int totalSkin = 0;
  int totalSkinColor = 0;
  int skinUsed = 0;
  int skinUsedColor = 0;
  std::vector<int> ownedHats;
};

class ShopTest : public ::testing::Test {
 protected:
  ~ShopTest() override { game_.reset(); }

  /// Stores `p` and boots the game on it, seeded with `seed`, into the shop.
  void OpenShop(const StoredProfile& p, std::uint64_t seed = 1, const char* script = kToShop) {
    {
      sf::PrefsStore prefs(data_ / "prefs.json");
      prefs.SetString("_data", nlohmann::json{{"money", p.money},
                                              {"totalSkin", p.totalSkin},
                                              {"totalSkinColor", p.totalSkinColor},
                                              {"skinUsed", p.skinUsed},
                                              {"skinUsedColor", p.skinUsedColor},
                                              {"tutorial", false}}
                                   .dump());
      for (int hat : p.ownedHats) prefs.SetInt("SaveSkinBought" + std::to_string(hat), 1);
      prefs.Flush();
    }
    game_ = std::make_unique<HeadlessGame>(data_.path(), SourceAssets(), seed);
    ASSERT_TRUE(game_->Play(script));
  }

  HeadlessGame& game() { return *game_; }
  GameManager& gm() { return *GameManager::Instance(); }
  UIShop& shop() { return *Find(kShop)->Get<UIShop>(); }
  ::testing::AssertionResult Play(const std::string& script) { return game_->Play(script); }

  /// The object at `path` from the scene root.
  sf::SceneObject* Find(std::string_view path) { return game_->runtime().scene().Find(path); }
  sf::SceneObject* InShop(const std::string& path) { return Find(std::string(kShop) + "/" + path); }
  static std::string ColorPath(int i) { return "ColorTab/ColorGrid/Color" + std::to_string(i); }
  static std::string HatPath(int i) { return "HatTab/HatGrid/Hat" + std::to_string(i); }
  std::string Tap(const std::string& shopPath) { return "tap " + std::string(kShop) + "/" + shopPath + "\n"; }

  sf::Toggle* ColorToggle(int i) { return InShop(ColorPath(i))->Get<sf::Toggle>(); }
  sf::Toggle* HatToggle(int i) { return InShop(HatPath(i))->Get<sf::Toggle>(); }
  bool Locked(const std::string& button) { return InShop(button + "/Lock")->shownSelf(); }
  bool Checked(const std::string& button) { return InShop(button + "/Check")->shownSelf(); }
  /// Which of the shop's frames the button shows: 0 normal, 1 equipped, 2 locked, -1 another.
  int Frame(const std::string& button) {
    const auto& sprite = InShop(button)->Get<sf::Image>()->sprite();
    for (std::size_t i = 0; i < shop().skinSpr.size(); ++i) {
      if (sprite && shop().skinSpr[i] && sprite->path == shop().skinSpr[i]->path) return static_cast<int>(i);
    }
    return -1;
  }
  std::string PriceText() { return shop().price->text(); }
  bool BuyEnabled() { return shop().buySkin->interactable(); }

  /// Trace lines of `event` from line `from` on.
  std::vector<nlohmann::json> Since(std::size_t from, std::string_view event) {
    return game_->EventsSince(from, event);
  }
  /// The clips of the sounds played from line `from` on.
  std::vector<std::string> SoundsSince(std::size_t from) {
    std::vector<std::string> clips;
    for (const auto& s : Since(from, "sound")) clips.push_back(s["clip"]);
    return clips;
  }
  /// The values written to profile key `key` from line `from` on.
  std::vector<nlohmann::json> WritesSince(std::size_t from, std::string_view key) {
    std::vector<nlohmann::json> values;
    for (const auto& p : Since(from, "profile")) {
      if (p["key"] == key) values.push_back(p["value"]);
    }
    return values;
  }
  std::size_t Mark() { return game_->Mark(); }

 private:
  TempFolder data_{"shop"};
  std::unique_ptr<HeadlessGame> game_;
};

}  // namespace squadfire::test
