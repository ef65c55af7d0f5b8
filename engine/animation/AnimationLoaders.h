// Makes animator controllers loadable by asset path ("Animators/Soldier" reads
// Animators/Soldier.controller).
#pragma once

namespace sf {

class AssetStore;

/// Registers the ".controller" loader for AnimatorController with `store`, and the Animator
/// component type with the prefab loader (RegisterAnimationComponents). Main thread, before the
/// first load.
void RegisterAnimationLoaders(AssetStore& store);

}  // namespace sf
