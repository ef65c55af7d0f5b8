#include "app/GameBoot.h"

#include "engine/core/Runtime.h"
#include "game/GameComponents.h"

namespace squadfire {

void PrepareGame(sf::Runtime& runtime) {
  RegisterGameComponents();
  runtime.RegisterScene(0, kBootScene);
  runtime.RegisterScene(1, kPlayScene);
  runtime.LoadScene(0);
}

}  // namespace squadfire
