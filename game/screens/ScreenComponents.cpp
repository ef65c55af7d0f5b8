/*
 * Hands each screen class to the component registry under a fixed name, in one call that has to
 * come before any asset naming these screens is loaded.
 */
#include "game/screens/ScreenComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/screens/UIGameplay.h"
#include "game/screens/UILeave.h"
#include "game/screens/UILose.h"
#include "game/screens/UIMenu.h"
#include "game/screens/UIRevive.h"
#include "game/screens/UISettings.h"
#include "game/screens/UIShop.h"
#include "game/screens/UISkin.h"
#include "game/screens/UIWin.h"

namespace squadfire {

void RegisterScreenComponents() {
  using sf::ComponentRegistry;
  // The string is the key given to the registry, separate from the C++ type, so renaming a class
  // here does not by itself change the name it is registered under.
  ComponentRegistry::Register<UIMenu>("UIMenu");
  ComponentRegistry::Register<UIGameplay>("UIGameplay");
  ComponentRegistry::Register<UILeave>("UILeave");
  ComponentRegistry::Register<UIWin>("UIWin");
  ComponentRegistry::Register<UILose>("UILose");
  ComponentRegistry::Register<UISettings>("UISettings");
  ComponentRegistry::Register<UIRevive>("UIRevive");
  ComponentRegistry::Register<UIShop>("UIShop");
  ComponentRegistry::Register<UISkin>("UISkin");
}

}  // namespace squadfire
