/*
 * Registers the components of a play session: the game manager and level controller, the camera,
 * coins and chest, and the squad, base and shop parts. Each registration binds a C++ type to the
 * name that assets write, so the function has to run before stages or rigs naming these types are
 * built.
 */
#include "engine/assets/ComponentRegistry.h"
#include "game/GameComponents.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelController.h"
#include "game/gameplay/Base.h"
#include "game/gameplay/CameraMovement.h"
#include "game/gameplay/Coin.h"
#include "game/gameplay/Finish.h"
#include "game/gameplay/Player.h"
#include "game/gameplay/ResourceManager.h"
#include "game/gameplay/TreasureChest.h"
#include "game/shop/GetSkin.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"

namespace squadfire {

void RegisterSessionComponents() {
  sf::ComponentRegistry::Register<GameManager>("GameManager");
  // The stage asset sets this component's playerObj through the field declared in
  // LevelController::Describe().
  sf::ComponentRegistry::Register<LevelController>("LevelController");
  sf::ComponentRegistry::Register<CameraMovement>("CameraMovement");
  sf::ComponentRegistry::Register<ResourceManager>("ResourceManager");
  sf::ComponentRegistry::Register<Coin>("Coin");
  sf::ComponentRegistry::Register<TreasureChest>("TreasureChest");
  // Stand-ins until the squad, base and shop work replace them; registered here so stage and rig
  // assets can name them already.
  sf::ComponentRegistry::Register<Player>("Player");
  // LevelController::Init() searches the stage for Finish and Base by type, so these names must
  // resolve for the finish line and the reward's destination to be found.
  sf::ComponentRegistry::Register<Finish>("Finish");
  sf::ComponentRegistry::Register<Base>("Base");
  sf::ComponentRegistry::Register<GetSkin>("GetSkin");
  sf::ComponentRegistry::Register<SkinPreview>("SkinPreview");
  sf::ComponentRegistry::Register<SkinButton>("SkinButton");
}

}  // namespace squadfire
