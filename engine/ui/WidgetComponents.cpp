/*
 * Binds each widget class to the string key that prefab data uses for it, so renaming a key here
 * breaks prefabs that still hold the old one.
 */
#include "engine/ui/WidgetComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/WidgetRect.h"

namespace sf {

void RegisterWidgetComponents() {
  // The registrations sit in a function-local static's initialiser, which C++ runs on the first
  // call only, with concurrent first callers waiting for it.
  static const bool registered = [] {
    ComponentRegistry::Register<WidgetRect>("WidgetRect");
    ComponentRegistry::Register<Canvas>("Canvas");
    ComponentRegistry::Register<Image>("Image");
    ComponentRegistry::Register<Text>("Text");
    ComponentRegistry::Register<Button>("Button");
    ComponentRegistry::Register<Toggle>("Toggle");
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup");
    ComponentRegistry::Register<Slider>("Slider");
    ComponentRegistry::Register<InputBlocker>("InputBlocker");
    return true;
  }();
  (void)registered;
}

}  // namespace sf
