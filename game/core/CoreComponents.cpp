/*
 * Registers one component type in the engine's registry, with its class name as the key.
 */
#include "game/core/CoreComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/Chronos.h"

namespace squadfire {

void RegisterCoreComponents() {
  using sf::ComponentRegistry;
  ComponentRegistry::Register<Chronos>("Chronos");
}

}  // namespace squadfire
