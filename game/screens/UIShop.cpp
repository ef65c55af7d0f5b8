#include "game/screens/UIShop.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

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

}  // namespace squadfire
