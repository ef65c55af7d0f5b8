#include "game/screens/UILose.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"

namespace squadfire {

void UILose::Describe(sf::ComponentType& t) {
  sf::AddField(t, "reward", &UILose::reward);
  sf::AddField(t, "playerCoin", &UILose::playerCoin);
  sf::AddField(t, "cont", &UILose::cont);
  sf::AddField(t, "getCoin", &UILose::getCoin);
  sf::AddField(t, "coinObj", &UILose::coinObj);
}

void UILose::EnableUI() { Vesk::Log("UILose.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
