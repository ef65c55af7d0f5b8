// SpawnOptions: how a prefab instance is placed and shown when it is created.
#pragma once

#include <optional>
#include <string>

#include "engine/math/Math.h"

namespace sf {

/// Choices for AssetStore::Spawn; the defaults keep the prefab's own values.
struct SpawnOptions {
  /// Create the instance's root hidden (its own active flag off); no Shown() runs until it is shown.
  bool hidden = false;
  /// Name of the root, instead of the prefab's.
  std::optional<std::string> name;
  /// Local position of the root under its parent, instead of the prefab's.
  std::optional<Vec3> localPosition;
  /// Local rotation of the root under its parent, instead of the prefab's.
  std::optional<Quat> localRotation;
  /// World position of the root, instead of the prefab's local position (wins over localPosition).
  std::optional<Vec3> position;
  /// World rotation of the root, instead of the prefab's local rotation (wins over localRotation).
  std::optional<Quat> rotation;
};

}  // namespace sf
