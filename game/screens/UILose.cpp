#include "game/screens/UILose.h"

#include "game/core/Vesk.h"

namespace squadfire {

void UILose::EnableUI() { Vesk::Log("UILose.EnableUI: placeholder, nothing refreshed"); }

}  // namespace squadfire
