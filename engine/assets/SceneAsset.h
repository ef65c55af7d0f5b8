// SceneAsset: a ".scene" file, a prefab whose top-level objects become scene roots. Objects of a
// scene refer to each other by paths that start with a root's name ("Managers/Audio").
#pragma once

#include "engine/assets/Prefab.h"

namespace sf {

/// A scene: Prefab::root is a container and its children are the scene's roots.
class SceneAsset : public Prefab {
 public:
  static constexpr const char* kExtension = ".scene";
  SceneAsset() { isScene = true; }
};

}  // namespace sf
