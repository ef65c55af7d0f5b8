#include "game/screens/UIWin.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UIWin::EnableUI() { Vesk::Log("UIWin.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
