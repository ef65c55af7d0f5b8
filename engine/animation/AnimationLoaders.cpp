/*
 * Hooks animation into an asset store: component names first, then the controller loader.
 */
#include "engine/animation/AnimationLoaders.h"

#include "engine/animation/AnimationComponents.h"
#include "engine/animation/AnimatorControllerLoader.h"
#include "engine/assets/AssetStore.h"

namespace sf {

void RegisterAnimationLoaders(AssetStore& store) {
  RegisterAnimationComponents();
  store.RegisterLoader<AnimatorController>([](const std::filesystem::path& file, const std::string& assetPath) {
    auto controller = LoadAnimatorController(file);
    // LoadAnimatorController gets only the file path, so the asset path is added here; null passes
    // through.
    if (controller) controller->path = assetPath;
    return controller;
  });
}

}  // namespace sf
