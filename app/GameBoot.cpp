#include "app/GameBoot.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameComponents.h"
#include "game/services/AdNetworkController.h"

namespace squadfire {

void PrepareGame(sf::Runtime& runtime) {
  RegisterGameComponents();
  // Squad bodies (leader and soldiers) share their layer and pass through each other: the
  // formation places them, not collisions, and a crowd pushing its leader off the road is no game.
  runtime.physics().SetLayersCollide(kSquadLayer, kSquadLayer, false);
  runtime.RegisterScene(0, kBootScene);
  runtime.RegisterScene(1, kPlayScene);
  runtime.RegisterScene(AdNetworkController::kConsentSceneIndex, kConsentScene);
  runtime.LoadScene(0);
}

}  // namespace squadfire
