#include "game/screens/UILeave.h"

#include "engine/assets/Fields.h"
#include "game/core/Vesk.h"
#include "game/flow/UIManager.h"

namespace squadfire {

void UILeave::Describe(sf::ComponentType& t) {
  sf::AddField(t, "cancel", &UILeave::cancel);
  sf::AddField(t, "confirm", &UILeave::confirm);
}

void UILeave::EnableUI() { Vesk::Log("UILeave.EnableUI: placeholder, nothing refreshed"); }

void UILeave::Cancel() {
  Vesk::Log("UILeave.Cancel: back to the menu");
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, 0);
}

}  // namespace squadfire
