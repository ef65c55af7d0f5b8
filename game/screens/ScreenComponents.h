// Registration of the components of game/screens/ (the screens between and during levels) with the prefab loader.
#pragma once

namespace squadfire {

/// Makes UIMenu, UIGameplay, UILeave, UIWin, UILose, UISettings, UIRevive, UIShop, UISkin known to the prefab loader by
/// their class names.
void RegisterScreenComponents();

}  // namespace squadfire
