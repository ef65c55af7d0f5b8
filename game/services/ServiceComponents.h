// Registration of the components of game/services/ (the game's services: ads, audio, particles,
// the reminder notification and the consent form) with the prefab loader.
#pragma once

namespace squadfire {

/// Makes AdNetworkController, AdsManager, AudioManager, ParticleManager, SetPushNotification and
/// ConsentForm known to the prefab loader by their class names.
void RegisterServiceComponents();

}  // namespace squadfire
