/*
 * Enters five gameplay component types in the engine's component registry, each under its own
 * class name as the key.
 */
#include "game/gameplay/RecruitComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/Recruitment.h"
#include "game/gameplay/SpawnEnemy.h"

namespace squadfire {

void RegisterRecruitComponents() {
  // A function-local static is initialized only once, so later calls skip the lambda and no name
  // is registered twice.
  static const bool done = [] {
    sf::ComponentRegistry::Register<Ally>("Ally");
    sf::ComponentRegistry::Register<Recruitment>("Recruitment");
    sf::ComponentRegistry::Register<SpawnEnemy>("SpawnEnemy");
    sf::ComponentRegistry::Register<Enemy>("Enemy");
    sf::ComponentRegistry::Register<Bullet>("Bullet");
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
