#include "game/shop/SkinButton.h"

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Log.h"
#include "game/flow/GameManager.h"

namespace squadfire {

void SkinButton::Describe(sf::ComponentType& t) {
  sf::AddField(t, "skinID", &SkinButton::skinID);
  sf::AddField(t, "selectedSkinToggle", &SkinButton::selectedSkinToggle);
  sf::AddField(t, "locked", &SkinButton::locked);
}

void SkinButton::UnlockSkin() {
  GameManager* gm = GameManager::Instance();
  if (!gm) {
    sf::Log::Warning("SkinButton.UnlockSkin: no session; nothing recorded");
    return;
  }
  if (skinID < 0 || skinID >= GameManager::kCosmeticCount) {
    sf::Log::Warning("SkinButton.UnlockSkin: no flag for number " + std::to_string(skinID) + "; nothing recorded");
    return;
  }
  // Colour purchases record themselves here as well: the hat flags are the only owned flags the
  // game writes (the colour flags are read at start and decided from the count of colours bought).
  gm->skinBought[static_cast<std::size_t>(skinID)] = true;
  gm->SaveSkinBought();
}

}  // namespace squadfire
