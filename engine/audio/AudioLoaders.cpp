#include "engine/audio/AudioLoaders.h"

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/OggVorbisLoader.h"
#include "engine/audio/WavLoader.h"

namespace sf {

void RegisterAudioLoaders(AssetStore& store) {
  // A WAV file wins over an Ogg Vorbis file of the same name.
  store.RegisterErased(
      typeid(AudioClip), {AudioClip::kExtension, AudioClip::kCompressedExtension},
      [](const std::filesystem::path& file, const std::string& assetPath) -> std::shared_ptr<const void> {
        auto clip = file.extension() == AudioClip::kCompressedExtension ? LoadOggVorbis(file) : LoadWav(file);
        if (clip) clip->path = assetPath;
        return clip;
      });
}

}  // namespace sf
