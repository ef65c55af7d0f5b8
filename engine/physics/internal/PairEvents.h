// What the world keeps about pairs between the step that found them and DispatchEvents.
// Internal to engine/physics.
#pragma once

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/scene/Ref.h"

namespace sf {
class Collider;
}

namespace sf::detail {

struct ColliderRecord;

/// A pair of colliders, by their serials (lower first): equal for the whole stay of both.
inline std::uint64_t PairKey(std::uint32_t a, std::uint32_t b) {
  return a < b ? (std::uint64_t{a} << 32) | b : (std::uint64_t{b} << 32) | a;
}

/// One pair as the last step's manifolds showed it.
struct PairSample {
  std::uint64_t key = 0;
  ColliderRecord* a = nullptr;
  ColliderRecord* b = nullptr;
  /// Some point at or inside zero distance: the volumes really overlap.
  bool touching = false;
  /// Of the deepest point so far.
  float distance = 0;
  Vec3 point{0};
  /// From b toward a.
  Vec3 normalOnA{0, 1, 0};
};

/// A pair that began, waiting for DispatchEvents.
struct PendingEvent {
  bool trigger = false;
  Ref<Collider> a;
  Ref<Collider> b;
  Vec3 point{0};
  /// From b toward a.
  Vec3 normalOnA{0, 1, 0};
  /// a's body velocity minus b's.
  Vec3 relativeVelocityOfA{0};
};

}  // namespace sf::detail
