#include "game/screens/UIMenu.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UIMenu::EnableUI() { Vesk::Log("UIMenu.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
