#include "engine/assets/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/flow/ScreenOptimizer.h"
#include "game/services/AudioManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {

void RegisterServiceComponents() {
  sf::ComponentRegistry::Register<AudioManager>("AudioManager");
  sf::ComponentRegistry::Register<ParticleManager>("ParticleManager");
  sf::ComponentRegistry::Register<ScreenOptimizer>("ScreenOptimizer");
}

}  // namespace squadfire
