#include "game/shop/SkinPreview.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void SkinPreview::Describe(sf::ComponentType& t) {
  sf::AddField(t, "skinObj", &SkinPreview::skinObj);
  sf::AddField(t, "charRender", &SkinPreview::charRender);
  sf::AddField(t, "charMats", &SkinPreview::charMats);
}

}  // namespace squadfire
