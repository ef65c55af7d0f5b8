// Registration of the components of game/flow/ (the session, the screen manager, loading and transitions) with the
// prefab loader.
#pragma once

namespace squadfire {

/// Makes GameManager, LevelController, UIManager, UILoading, LoadScene, UITransition, ScreenOptimizer known to the
/// prefab loader by their class names.
void RegisterFlowComponents();

}  // namespace squadfire
