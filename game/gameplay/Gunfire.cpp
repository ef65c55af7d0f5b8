/*
 * Makes the visible part of a shot, a bullet object and a muzzle flash, and leaves the damage to
 * the caller.
 */
#include "game/gameplay/Gunfire.h"

#include <string>

#include "engine/assets/AssetStore.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"
#include "game/services/ParticleManager.h"

namespace squadfire {

sf::SceneObject* FireForShow(sf::Component& shooter, sf::Transform* muzzle, sf::Transform& target,
                             std::string_view who) {
  const sf::Vec3 from = muzzle ? muzzle->position() : shooter.transform().position();
  sf::SceneObject* shot = nullptr;
  GameManager* gm = GameManager::Instance();
  if (gm && gm->bullet) {
    sf::SpawnOptions options;
    options.position = from;
    shot = shooter.runtime().assets().Spawn(*gm->bullet, nullptr, options);
    // The target goes over as a message after the spawn, since the options here carry only the
    // start point.
    if (shot) shooter.scene().Send(*shot, "SetRotation", &target);
  } else {
    Vesk::LogWarning(std::string(who) + ".Shoot: the session manager has no bullet template");
  }
  // The flash does not depend on the bullet: without a session or template it still plays, and the
  // caller gets nullptr.
  if (ParticleManager* effects = ParticleManager::Instance()) {
    effects->StartParticle("Gunfire", from, kGunfireSeconds, &shooter.transform());
  }
  return shot;
}

}  // namespace squadfire
