// Makes the widget components known to prefabs by name: "WidgetRect", "Canvas", "Image",
// "Text", "Button", "Toggle", "ToggleGroup", "Slider" and "InputBlocker". The UiSystem does it when
// it is made. Each type's prefab fields are listed on its Describe().
#pragma once

namespace sf {

/// Registers the widget component types with the component registry (once; later calls do nothing).
void RegisterWidgetComponents();

}  // namespace sf
