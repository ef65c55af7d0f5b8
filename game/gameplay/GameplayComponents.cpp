/*
 * Hands the gameplay component classes to the engine's ComponentRegistry, each under a string
 * equal to its class name. The single function keeps no state of its own; the registry holds the
 * result, and a prefab that names one of these components can be built once the call has been
 * made.
 */
#include "game/gameplay/GameplayComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/gameplay/Ally.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/Bullet.h"
#include "game/gameplay/CameraMovement.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Enemy.h"
#include "game/gameplay/EnemyGroup.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Gate.h"
#include "game/gameplay/Multiplier.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/PlayerControl.h"
#include "game/gameplay/RaycastAlignerNoOverlap.h"
#include "game/gameplay/Recruitment.h"
#include "game/gameplay/ResourceManager.h"
#include "game/gameplay/Road.h"
#include "game/gameplay/SpawnCircle.h"
#include "game/gameplay/SpawnEnemy.h"
#include "game/gameplay/TreasureChest.h"

namespace squadfire {

void RegisterGameplayComponents() {
  using sf::ComponentRegistry;
  // The string is the name that asset data uses, so renaming a class must leave its string alone
  // unless the assets change with it.
  ComponentRegistry::Register<Player>("Player");
  ComponentRegistry::Register<PlayerControl>("PlayerControl");
  ComponentRegistry::Register<Ally>("Ally");
  ComponentRegistry::Register<Recruitment>("Recruitment");
  ComponentRegistry::Register<Road>("Road");
  // These four, down to SpawnCircle, are also registered by RegisterGateComponents under the same
  // strings; a changed name has to be changed in both.
  ComponentRegistry::Register<Multiplier>("Multiplier");
  ComponentRegistry::Register<Gate>("Gate");
  ComponentRegistry::Register<RaycastAlignerNoOverlap>("RaycastAlignerNoOverlap");
  ComponentRegistry::Register<SpawnCircle>("SpawnCircle");
  ComponentRegistry::Register<SpawnEnemy>("SpawnEnemy");
  ComponentRegistry::Register<Enemy>("Enemy");
  ComponentRegistry::Register<EnemyGroup>("EnemyGroup");
  ComponentRegistry::Register<Bullet>("Bullet");
  ComponentRegistry::Register<Base>("Base");
  ComponentRegistry::Register<Finish>("Finish");
  ComponentRegistry::Register<TreasureChest>("TreasureChest");
  ComponentRegistry::Register<Coin>("Coin");
  ComponentRegistry::Register<CameraMovement>("CameraMovement");
  ComponentRegistry::Register<ResourceManager>("ResourceManager");
}

}  // namespace squadfire
