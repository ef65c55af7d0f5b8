// Registration of the components of game/services/ (the game's services: ads, audio, particles
// and the reminder notification) with the prefab loader.
#pragma once

namespace squadfire {

/// Makes AdNetworkController, AdsManager, AudioManager, ParticleManager and SetPushNotification
/// known to the prefab loader by their class names.
void RegisterServiceComponents();

}  // namespace squadfire
