#include "engine/assets/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/core/Chronos.h"

namespace squadfire {

void RegisterCoreComponents() { sf::ComponentRegistry::Register<Chronos>("Chronos"); }

}  // namespace squadfire
