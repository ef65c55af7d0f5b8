#include "game/services/ServiceComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {

void RegisterServiceComponents() {
  using sf::ComponentRegistry;
  ComponentRegistry::Register<AdNetworkController>("AdNetworkController");
  ComponentRegistry::Register<AdsManager>("AdsManager");
  ComponentRegistry::Register<AudioManager>("AudioManager");
  ComponentRegistry::Register<ParticleManager>("ParticleManager");
}

}  // namespace squadfire
