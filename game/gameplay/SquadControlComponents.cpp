/*
 * Registers the squad controller through a function-local static, whose initialiser runs on the
 * first call only.
 */
#include "game/gameplay/SquadControlComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/gameplay/PlayerControl.h"

namespace squadfire {

void RegisterSquadControlComponents() {
  static const bool done = [] {
    sf::ComponentRegistry::Register<PlayerControl>("PlayerControl");
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
