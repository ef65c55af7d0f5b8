#include "game/screens/UIRevive.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UIRevive::EnableUI() { Vesk::Log("UIRevive.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
