#include "game/shop/GetSkin.h"

#include "engine/assets/Fields.h"

namespace squadfire {

void GetSkin::Describe(sf::ComponentType& t) { sf::AddField(t, "skins", &GetSkin::skins); }

}  // namespace squadfire
