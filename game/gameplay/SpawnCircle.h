// SpawnCircle: a development aid for tuning the squad formation. On the S key it lays out copies of
// an object on the formation's rings (without its centre slot) and logs, through the debug log, how
// far behind the ring centre the rings reach. It has no use on a phone. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Prefab.h"
#include "engine/math/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/FieldRange.h"

namespace squadfire {

class SpawnCircle : public sf::Component {
 public:
  /// The number of ring copies.
  int amountToSpawn = 0;
  /// Copies one press may make: 500 fill a dozen rings.
  static constexpr sf::FieldRange kAmountRange{0, 500};
  /// The object to copy.
  std::shared_ptr<const sf::Prefab> spawn;

  /// Spawn() when the S key went down this frame.
  void Frame() override;

  /// One copy at the world origin, then amountToSpawn copies on the rings, 2.192321 units forward.
  void Spawn();

  /// The first `count` ring slots: 5 at radius 0.6, then each ring 4 slots more and 0.4 wider,
  /// slot a of s at angle 2*pi*a/s, turning from +x toward +z.
  static std::vector<sf::Vec3> RingSlots(int count);

  /// Declares the designer-set fields.
  static void Describe(sf::ComponentType& t);
};

}  // namespace squadfire
