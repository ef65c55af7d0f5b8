/*
 * Binds Animator to its prefab name inside a function-local static's initialiser, which runs on
 * the first call only.
 */
#include "engine/animation/AnimationComponents.h"

#include "engine/animation/Animator.h"
#include "engine/assets/ComponentRegistry.h"

namespace sf {

void RegisterAnimationComponents() {
  static const bool registered = [] {
    ComponentRegistry::Register<Animator>("Animator");
    return true;
  }();
  (void)registered;
}

}  // namespace sf
