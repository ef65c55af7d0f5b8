/*
 * Gathers the per-folder registration functions behind a single call, so callers needn't know the
 * folders.
 */
#include "game/GameComponents.h"

#include "game/core/CoreComponents.h"
#include "game/flow/FlowComponents.h"
#include "game/gameplay/GameplayComponents.h"
#include "game/screens/ScreenComponents.h"
#include "game/services/ServiceComponents.h"
#include "game/shop/ShopComponents.h"

namespace squadfire {

void RegisterGameComponents() {
  // The static's initialiser is what makes repeat calls harmless; a new folder's function belongs
  // inside it.
  static const bool done = [] {
    RegisterCoreComponents();
    RegisterFlowComponents();
    RegisterGameplayComponents();
    RegisterScreenComponents();
    RegisterShopComponents();
    RegisterServiceComponents();
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
