// Makes audio clips loadable by asset path ("Audio/SFX/Accept" reads Audio/SFX/Accept.wav, or
// Audio/SFX/Accept.ogg when there is no WAV file).
#pragma once

namespace sf {

class AssetStore;

/// Registers the ".wav" and ".ogg" loader for AudioClip with `store`. Main thread, before the first load.
void RegisterAudioLoaders(AssetStore& store);

}  // namespace sf
