/*
 * Gives the store a callback that decodes the file and stamps the clip with its asset path; null
 * passes through.
 */
#include "engine/audio/AudioLoaders.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/WavLoader.h"

namespace sf {

void RegisterAudioLoaders(AssetStore& store) {
  store.RegisterLoader<AudioClip>([](const std::filesystem::path& file, const std::string& assetPath) {
    auto clip = LoadWav(file);
    if (clip) clip->path = assetPath;
    return clip;
  });
}

}  // namespace sf
