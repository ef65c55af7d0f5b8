#include "game/screens/UILeave.h"

#include "game/core/Vesk.h"
#include "game/flow/UIManager.h"

namespace squadfire {

void UILeave::EnableUI() { Vesk::Log("UILeave.EnableUI: placeholder, nothing refreshed"); }

void UILeave::Cancel() {
  Vesk::Log("UILeave.Cancel: back to the menu");
  if (UIManager* ui = UIManager::Instance()) ui->UIState(UISTATE::MENU, 0);
}

}  // namespace squadfire
