/*
 * Puts three shop component types into the component registry under fixed names, so it has to run
 * before a prefab that uses them is loaded.
 */
#include "game/shop/ShopComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/shop/GetSkin.h"
#include "game/shop/SkinButton.h"
#include "game/shop/SkinPreview.h"

namespace squadfire {

void RegisterShopComponents() {
  using sf::ComponentRegistry;
  ComponentRegistry::Register<GetSkin>("GetSkin");
  ComponentRegistry::Register<SkinPreview>("SkinPreview");
  ComponentRegistry::Register<SkinButton>("SkinButton");
}

}  // namespace squadfire
