#include "game/screens/UISettings.h"

#include "game/core/Vesk.h"
#include "game/flow/UIManager.h"

namespace squadfire {

void UISettings::EnableUI() { Vesk::Log("UISettings.EnableUI: placeholder, nothing refreshed"); }

void UISettings::Init() { Vesk::Log("UISettings.Init: placeholder, nothing prepared yet"); }

void UISettings::Accept() {
  Vesk::Log("UISettings.Accept: back to the menu");
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, 0);
}

}  // namespace squadfire
