/*
 * Registers the drawing components and the particle effect under the names prefabs use, at most
 * once per process however often it is called.
 */
#include "engine/render/RenderComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/effects/ParticleEffect.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderView.h"
#include "engine/render/WorldText.h"

namespace sf {

void RegisterRenderComponents() {
  // The static's initialiser runs the lambda on the first call only; the bool exists just to carry
  // it.
  static const bool registered = [] {
    ComponentRegistry::Register<Camera>("Camera");
    ComponentRegistry::Register<MeshRenderer>("MeshRenderer");
    ComponentRegistry::Register<Light>("Light");
    ComponentRegistry::Register<WorldText>("WorldText");
    ComponentRegistry::Register<RenderSettings>("RenderSettings");
    ComponentRegistry::Register<ParticleEffect>("ParticleEffect");
    ComponentRegistry::Register<RenderView>("RenderView");
    return true;
  }();
  (void)registered;
}

}  // namespace sf
