// The WAV loader: any bytes give a clip whose samples are within [-1, 1], or nothing.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "engine/audio/AudioClip.h"
#include "engine/audio/WavLoader.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  const auto clip = sf::ParseWav(std::span<const std::uint8_t>(data, size), "Fuzz");
  if (clip) {
    for (float s : clip->samples) {
      if (!(s >= -1.0f && s <= 1.0f)) std::abort();  // a sample out of range got through
    }
  }
  return 0;
}
