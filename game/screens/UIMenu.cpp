#include "game/screens/UIMenu.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void UIMenu::Describe(sf::ComponentType& t) {
  sf::AddField(t, "money", &UIMenu::money);
  sf::AddField(t, "settings", &UIMenu::settings);
  sf::AddField(t, "play", &UIMenu::play);
  sf::AddField(t, "shop", &UIMenu::shop);
  sf::AddField(t, "upAlly", &UIMenu::upAlly);
  sf::AddField(t, "upHP", &UIMenu::upHP);
  sf::AddField(t, "upCoin", &UIMenu::upCoin);
  sf::AddField(t, "allyPrice", &UIMenu::allyPrice);
  sf::AddField(t, "HPPrice", &UIMenu::HPPrice);
  sf::AddField(t, "coinPrice", &UIMenu::coinPrice);
  sf::AddField(t, "allyLvl", &UIMenu::allyLvl);
  sf::AddField(t, "HPLvl", &UIMenu::HPLvl);
  sf::AddField(t, "coinLvl", &UIMenu::coinLvl);
}

void UIMenu::EnableUI() { Vesk::Log("UIMenu.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
