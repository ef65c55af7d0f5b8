#include "game/gameplay/RaycastAlignerNoOverlap.h"

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"

namespace squadfire {

void RaycastAlignerNoOverlap::Describe(sf::ComponentType& t) {
  sf::AddField(t, "itemsToPickFrom", &RaycastAlignerNoOverlap::itemsToPickFrom);
  sf::AddField(t, "raycastDistance", &RaycastAlignerNoOverlap::raycastDistance);
  sf::AddField(t, "overlapTestBoxSize", &RaycastAlignerNoOverlap::overlapTestBoxSize);
  sf::AddField(t, "spawnedObjectLayer", &RaycastAlignerNoOverlap::spawnedObjectLayer);
}

void RaycastAlignerNoOverlap::Started() {
  // Scenery is laid while the level is built behind the menu; a marker that appears in the middle
  // of play (the level already running) would drop things in front of the squad.
  GameManager* game = GameManager::Instance();
  if (game && game->IsGameplay()) return;
  PositionRaycast();
}

void RaycastAlignerNoOverlap::PositionRaycast() {
  sf::PhysicsWorld& physics = runtime().physics();
  sf::RayHit hit;
  // Ground is solid: trigger volumes (gates, obstacles, placed scenery) are not something to stand
  // on, so the ray passes through them.
  if (!physics.CastRay(transform().position(), -sf::kUp, raycastDistance, sf::kAllLayers, hit,
                       sf::QueryTriggers::Ignore)) {
    return;
  }
  const sf::Quat tilt = glm::rotation(sf::kUp, glm::normalize(hit.normal));
  const sf::Vec3 half(overlapTestBoxSize);
  std::vector<sf::Collider*> found;
  physics.QueryBox(hit.point, half, tilt, found, static_cast<std::uint32_t>(spawnedObjectLayer));
  if (!found.empty()) return;
  Pick(hit.point, tilt);
}

void RaycastAlignerNoOverlap::Pick(const sf::Vec3& position, const sf::Quat& rotation) {
  if (itemsToPickFrom.empty()) {
    Vesk::LogWarning("RaycastAlignerNoOverlap on \"" + object().name() + "\" has no itemsToPickFrom");
    return;
  }
  const int index = runtime().random().Range(0, static_cast<int>(itemsToPickFrom.size()));
  const std::shared_ptr<const sf::Prefab>& item = itemsToPickFrom[static_cast<std::size_t>(index)];
  if (!item) {
    Vesk::LogWarning("RaycastAlignerNoOverlap on \"" + object().name() + "\": item " + std::to_string(index) +
                     " of itemsToPickFrom is empty");
    return;
  }
  sf::SpawnOptions options;
  options.position = position;
  options.rotation = rotation;
  runtime().assets().Spawn(*item, nullptr, options);
}

}  // namespace squadfire
