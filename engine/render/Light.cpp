/*
 * Binds a light's fields to prefab JSON: the kind goes through the enum reader, the rest through
 * the loader's own forms.
 */
#include "engine/render/Light.h"

#include "engine/assets/Fields.h"
#include "engine/render/EnumField.h"

namespace sf {

void Light::Describe(ComponentType& type) {
  AddEnumField(type, "kind", &Light::kind, {{"Directional", Kind::Directional}, {"Point", Kind::Point}});
  AddField(type, "color", &Light::color);
  AddField(type, "intensity", &Light::intensity);
  AddField(type, "range", &Light::range);
}

}  // namespace sf
