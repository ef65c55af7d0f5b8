/*
 * Ties each service component type to the string by which prefabs name it.
 */
#include "game/services/ServiceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ConsentForm.h"
#include "game/services/ParticleManager.h"
#include "game/services/SetPushNotification.h"

namespace squadfire {

void RegisterServiceComponents() {
  using sf::ComponentRegistry;
  // The string is separate from the C++ name: renaming a class leaves it unchanged, while changing
  // the string breaks prefabs that still use the old one.
  ComponentRegistry::Register<AdNetworkController>("AdNetworkController");
  ComponentRegistry::Register<AdsManager>("AdsManager");
  ComponentRegistry::Register<AudioManager>("AudioManager");
  ComponentRegistry::Register<ConsentForm>("ConsentForm");
  ComponentRegistry::Register<ParticleManager>("ParticleManager");
  ComponentRegistry::Register<SetPushNotification>("SetPushNotification");
}

}  // namespace squadfire
