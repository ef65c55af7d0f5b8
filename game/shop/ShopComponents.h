// Registration of the components of game/shop/ (the hats and colours: rewards, previews and shop buttons) with the
// prefab loader.
#pragma once

namespace squadfire {

/// Makes GetSkin, SkinPreview, SkinButton known to the prefab loader by their class names.
void RegisterShopComponents();

}  // namespace squadfire
