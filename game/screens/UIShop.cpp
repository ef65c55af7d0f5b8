#include "game/screens/UIShop.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UIShop::EnableUI() { Vesk::Log("UIShop.EnableUI: placeholder, nothing refreshed"); }

sf::Routine UIShop::Init() {
  Vesk::Log("UIShop.Init: placeholder, nothing prepared yet");
  co_return;
}

}  // namespace squadfire
