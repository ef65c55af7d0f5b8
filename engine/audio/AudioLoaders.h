// Makes audio clips loadable by asset path ("Audio/SFX/Accept" reads Audio/SFX/Accept.wav).
#pragma once

namespace sf {

class AssetStore;

/// Registers the ".wav" loader for AudioClip with `store`. Main thread, before the first load.
void RegisterAudioLoaders(AssetStore& store);

}  // namespace sf
