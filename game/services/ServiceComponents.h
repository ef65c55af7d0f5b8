// Registration of the components of game/services/ (the game's services: ads, audio and
// particles) with the prefab loader.
#pragma once

namespace squadfire {

/// Makes AdNetworkController, AdsManager, AudioManager and ParticleManager known to the prefab
/// loader by their class names.
void RegisterServiceComponents();

}  // namespace squadfire
