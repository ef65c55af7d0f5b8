// SpawnOptions: how a prefab instance is placed and shown when it is created.
#pragma once

#include <optional>

#include "engine/math/Math.h"

namespace sf {

/// Choices for AssetStore::Spawn; the defaults keep the prefab's own values.
struct SpawnOptions {
  /// Create the instance's root hidden (its own active flag off); no Shown() runs until it is shown.
  bool hidden = false;
  /// World position of the root, instead of the prefab's local position.
  std::optional<Vec3> position;
  /// World rotation of the root, instead of the prefab's local rotation.
  std::optional<Quat> rotation;
};

}  // namespace sf
