#include "game/screens/UIGameplay.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UIGameplay::EnableUI() { Vesk::Log("UIGameplay.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
