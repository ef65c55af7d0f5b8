/*
 * Shows on the reward model the one hat whose index equals the session's earned count, and turns
 * the model a little each frame. Choosing the hat happens only when ChangeSkin() is called; the
 * turning is independent of it.
 */
#include "game/shop/GetSkin.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Transform.h"
#include "game/flow/GameManager.h"

namespace squadfire {

void GetSkin::Describe(sf::ComponentType& t) { sf::AddField(t, "skins", &GetSkin::skins); }

void GetSkin::ChangeSkin() {
  // All hats go off first, so both early returns below leave none showing.
  for (const sf::Ref<sf::SceneObject>& hat : skins) {
    if (hat) hat->SetShown(false);
  }
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("GetSkin.ChangeSkin: no session; the reward model shows no hat");
    return;
  }
  const int earned = gm->TotalSkin();
  // With four slots, counts 0 to 3 can pick a hat; 4, a negative count or an empty slot ends in
  // the warning.
  if (earned < 0 || static_cast<std::size_t>(earned) >= skins.size() || !skins[static_cast<std::size_t>(earned)]) {
    sf::Log::Warning("GetSkin.ChangeSkin: the reward model has no hat for " + std::to_string(earned) +
                     " hats earned; it shows none");
    return;
  }
  skins[static_cast<std::size_t>(earned)]->SetShown(true);
}

void GetSkin::Frame() {
  const float degrees = ROTATION_SPEED * runtime().clock().deltaTime();
  // About the world's vertical, whatever the rig's own tilt: turn the world rotation from the left.
  const sf::Quat turn = glm::angleAxis(glm::radians(degrees), sf::kUp);
  // Each frame builds on the last rotation, so normalizing keeps rounding errors from piling up.
  transform().SetRotation(glm::normalize(turn * transform().rotation()));
}

}  // namespace squadfire
