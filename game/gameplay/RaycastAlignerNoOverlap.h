// RaycastAlignerNoOverlap: a level designer's marker that drops one random decorative object onto
// the ground below itself, tilted to the ground's slope, unless an object placed earlier already
// stands there. It works only while a level is built behind the menu (before its first frame, with
// the level not being played); the copies it places have no parent and stay where they land.
// Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"

namespace squadfire {

class RaycastAlignerNoOverlap : public sf::Component {
 public:
  /// The candidates; one is picked at random.
  std::vector<std::shared_ptr<const sf::Prefab>> itemsToPickFrom;
  /// How far down to look for ground.
  float raycastDistance = 100;
  /// Half-size of the cube tested for earlier placements.
  float overlapTestBoxSize = 1;
  /// The layer mask (bit n for layer n) of placed objects, for the overlap test.
  int spawnedObjectLayer = 0;

  /// Places an object unless the level is being played.
  void Started() override;

  /// Looks down for ground and places a random candidate there when nothing placed earlier is in
  /// the way.
  void PositionRaycast();

  /// Creates a copy of a random candidate at `position` and `rotation` (world), with no parent.
  void Pick(const sf::Vec3& position, const sf::Quat& rotation);

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
