/*
 * Binds the component's fields to the keys prefabs use, with alignment given as a word.
 */
#include "engine/render/WorldText.h"

#include "engine/assets/Fields.h"
#include "engine/render/EnumField.h"

namespace sf {

void WorldText::Describe(ComponentType& type) {
  AddField(type, "text", &WorldText::text);
  AddField(type, "color", &WorldText::color);
  AddField(type, "size", &WorldText::size);
  // An Alignment value without a pair in this list has no name a prefab could give.
  AddEnumField(type, "alignment", &WorldText::alignment,
               {{"Left", Alignment::Left}, {"Center", Alignment::Center}, {"Right", Alignment::Right}});
  // "font", as the interface's Text names its font path.
  AddField(type, "font", &WorldText::fontPath);
  AddField(type, "faceCamera", &WorldText::faceCamera);
}

}  // namespace sf
