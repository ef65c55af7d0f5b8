/*
 * Pointer clicks and clicks from code share one path and one check.
 */
#include "engine/ui/Button.h"

namespace sf {

void Button::Click() {
  if (!IsInteractive()) return;
  clicked_.Invoke();
}

void Button::PointerClicked(Vec2 /*screenPoint*/) { Click(); }

}  // namespace sf
