/*
 * Registers the gate, panel and scenery marker components with the prefab loader, at most once per
 * run.
 */
#include "game/gameplay/GateComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/RaycastAlignerNoOverlap.h"
#include "game/gameplay/SpawnCircle.h"

namespace squadfire {

void RegisterGateComponents() {
  // A function-local static is initialised on the first call only, so later calls register
  // nothing.
  static const bool done = [] {
    sf::ComponentRegistry::Register<Multiplier>("Multiplier");
    sf::ComponentRegistry::Register<Gate>("Gate");
    sf::ComponentRegistry::Register<RaycastAlignerNoOverlap>("RaycastAlignerNoOverlap");
    sf::ComponentRegistry::Register<SpawnCircle>("SpawnCircle");
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
