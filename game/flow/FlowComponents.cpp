/*
 * Binds each component type of the session, screen and loading code to the string key that stands
 * for it in the registry.
 */
#include "game/flow/FlowComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/flow/LoadScene.h"
#include "game/flow/ScreenOptimizer.h"
#include "game/flow/UILoading.h"
#include "game/flow/UIManager.h"
#include "game/flow/UITransition.h"

namespace squadfire {

void RegisterFlowComponents() {
  using sf::ComponentRegistry;
  // The keys are literals apart from the C++ names, so renaming a class does not change its key by
  // itself.
  ComponentRegistry::Register<GameManager>("GameManager");
  ComponentRegistry::Register<LevelController>("LevelController");
  ComponentRegistry::Register<UIManager>("UIManager");
  ComponentRegistry::Register<UILoading>("UILoading");
  ComponentRegistry::Register<LoadScene>("LoadScene");
  ComponentRegistry::Register<UITransition>("UITransition");
  ComponentRegistry::Register<ScreenOptimizer>("ScreenOptimizer");
}

}  // namespace squadfire
