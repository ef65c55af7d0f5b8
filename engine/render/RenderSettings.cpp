#include "engine/render/RenderSettings.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void RenderSettings::Describe(ComponentType& type) {
  AddField(type, "skyMaterial", &RenderSettings::skyMaterial);
  AddField(type, "ambientColor", &RenderSettings::ambientColor);
}

namespace {
// The renderer asks every frame, so the last answer is kept; it is checked at each use because
// the object may have gone with a scene load, or the question may come from another runtime.
Ref<RenderSettings>& Cached() {
  static Ref<RenderSettings> cached;
  return cached;
}

bool Usable(RenderSettings* settings, Runtime& runtime) {
  return settings && !settings->object().destroyPending() && settings->scene().hasRuntime() &&
         &settings->runtime() == &runtime;
}
}  // namespace

RenderSettings& RenderSettings::Of(Runtime& runtime) {
  Ref<RenderSettings>& cached = Cached();
  if (RenderSettings* settings = cached.Get(); Usable(settings, runtime)) return *settings;
  RenderSettings* found = runtime.scene().First<RenderSettings>(/*includeInactive=*/true);
  if (!found) {
    SceneObject& holder = runtime.scene().CreateObject(kObjectName);
    holder.SetHiddenInHierarchy(true);
    found = holder.Attach<RenderSettings>();
  }
  cached = found;
  return *found;
}

}  // namespace sf
