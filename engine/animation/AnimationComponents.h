// Makes the animation module's component types known to prefabs by name: "Animator".
#pragma once

namespace sf {

/// Registers the animation components with the ComponentRegistry (once per process; later calls
/// do nothing). Main thread.
void RegisterAnimationComponents();

}  // namespace sf
