#include "game/screens/UIShop.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"

namespace squadfire {

namespace {
constexpr int kTreasureHats = 5;
// Frames of the item buttons, by index into skinSpr.
constexpr std::size_t kFrameNormal = 0;
constexpr std::size_t kFrameEquipped = 1;

// A button's toggle and lock overlay are named on its SkinButton; a button without one still has
// its own toggle and, as its second child, the overlay.
sf::Toggle* ButtonToggle(sf::SceneObject& button) {
  SkinButton* item = button.GetComponent<SkinButton>();
  if (item && item->selectedSkinToggle) return item->selectedSkinToggle.Get();
  return button.GetComponent<sf::Toggle>();
}

sf::SceneObject* ButtonLock(sf::SceneObject& button) {
  SkinButton* item = button.GetComponent<SkinButton>();
  if (item && item->locked) return item->locked.Get();
  sf::Transform* second = button.transform().GetChild(1);
  return second ? &second->object() : nullptr;
}
}  // namespace

void UIShop::Describe(sf::ComponentType& t) {
  sf::AddField(t, "backHome", &UIShop::backHome);
  sf::AddField(t, "buySkin", &UIShop::buySkin);
  sf::AddField(t, "hatBtn", &UIShop::hatBtn);
  sf::AddField(t, "colorBtn", &UIShop::colorBtn);
  sf::AddField(t, "ads", &UIShop::ads);
  sf::AddField(t, "soldOut", &UIShop::soldOut);
  sf::AddField(t, "purchasing", &UIShop::purchasing);
  sf::AddField(t, "price", &UIShop::price);
  sf::AddField(t, "playerCoin", &UIShop::playerCoin);
  sf::AddField(t, "hatsObj", &UIShop::hatsObj);
  sf::AddField(t, "colorsObj", &UIShop::colorsObj);
  sf::AddField(t, "skin", &UIShop::skin);
  sf::AddField(t, "skinColor", &UIShop::skinColor);
  sf::AddField(t, "skinSpr", &UIShop::skinSpr);
  sf::AddField(t, "selectedLockedSkin", &UIShop::selectedLockedSkin);
  sf::AddField(t, "toggleGroup", &UIShop::toggleGroup);
  sf::AddField(t, "toggleGroupColor", &UIShop::toggleGroupColor);
  sf::AddField(t, "skinAnimColor", &UIShop::skinAnimColor);
  sf::AddField(t, "usedSkinCheck", &UIShop::usedSkinCheck);
  sf::AddField(t, "usedSkinCheckColor", &UIShop::usedSkinCheckColor);
  sf::AddField(t, "getCoin", &UIShop::getCoin);
  sf::AddField(t, "coinObj", &UIShop::coinObj);
}

void UIShop::EnableUI() { Vesk::Log("UIShop.EnableUI: placeholder, nothing refreshed"); }

sf::Routine UIShop::Init() {
  Vesk::Log("UIShop.Init: placeholder, nothing prepared yet");
  co_return;
}

void UIShop::UnlockTreasureSkin() {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const int hat = gm->TreasureSkin() + 1;
  if (hat < 1 || hat > kTreasureHats) {
    sf::Log::Warning("UIShop.UnlockTreasureSkin: no treasure hat after step " + std::to_string(hat - 1) +
                     "; nothing granted");
    return;
  }
  Vesk::Log("UIShop.UnlockTreasureSkin: hat " + std::to_string(hat));
  // Granted even when already owned (bought after it was chosen): it counts and is equipped again.
  gm->skinBought[static_cast<std::size_t>(hat)] = true;
  gm->SetTotalSkin(gm->TotalSkin() + 1);
  gm->SaveSkinBought();
  gm->SetSkinUsed(hat);
  RefreshHatButtons(hat);
  EquipHat(hat);
}

void UIShop::RefreshHatButtons(int equipped) {
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  const std::shared_ptr<const sf::Sprite> normal = kFrameNormal < skinSpr.size() ? skinSpr[kFrameNormal] : nullptr;
  for (std::size_t i = 0; i < skin.size() && i < gm->skinBought.size(); ++i) {
    sf::SceneObject* button = skin[i].Get();
    if (!button || !gm->skinBought[i]) continue;
    if (sf::Image* frame = button->GetComponent<sf::Image>(); frame && normal) frame->SetSprite(normal);
    if (sf::Toggle* toggle = ButtonToggle(*button)) toggle->SetInteractable(true);
    if (sf::SceneObject* lock = ButtonLock(*button)) lock->SetActive(false);
  }
  if (equipped < 0 || static_cast<std::size_t>(equipped) >= skin.size() || !skin[static_cast<std::size_t>(equipped)]) {
    if (!skin.empty()) {
      sf::Log::Warning("UIShop: no button for hat " + std::to_string(equipped) +
                       "; the hat buttons show no equipped hat");
    }
    return;
  }
  sf::SceneObject& button = *skin[static_cast<std::size_t>(equipped)];
  // In its group this turns the other hat toggles off.
  if (sf::Toggle* toggle = ButtonToggle(button)) toggle->SetIsOn(true);
  if (sf::Image* frame = button.GetComponent<sf::Image>(); frame && kFrameEquipped < skinSpr.size()) {
    frame->SetSprite(skinSpr[kFrameEquipped]);
  }
}

void UIShop::EquipHat(int id) {
  // The shop's toggles do not equip through listeners yet, so the grant puts the hat on here: the
  // check mark, the leader of the level behind the screens, and the hat preview.
  for (std::size_t i = 0; i < usedSkinCheck.size(); ++i) {
    if (usedSkinCheck[i]) usedSkinCheck[i]->SetActive(static_cast<int>(i) == id);
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) return;
  if (squadfire::LevelController* level = gm->LevelController()) {
    level->ChangeHat(id);
  } else {
    Vesk::LogWarning("UIShop: no level; the hat shows on the leader of the next one");
  }
  if (SkinPreview* preview = gm->skinPreview.Get()) preview->SetSkin(id);
}

}  // namespace squadfire
