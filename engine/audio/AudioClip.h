// AudioClip: a decoded sound, as float samples in memory. An asset (".wav", read by
// engine/audio/WavLoader.h, or ".ogg", read by engine/audio/OggVorbisLoader.h); immutable once loaded and shared by
// every source that plays it, so any thread (the device's mixing thread too) may read it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace sf {

struct AudioClip {
  /// File extension the asset store maps to this type.
  static constexpr const char* kExtension = ".wav";
  /// The other extension it loads from: Ogg Vorbis, for long sounds (the music).
  static constexpr const char* kCompressedExtension = ".ogg";

  std::string name;            ///< file stem: what the trace and log lines call it
  std::string path;            ///< asset path it was loaded from (empty when loaded by file)
  std::vector<float> samples;  ///< interleaved by channel, each within [-1, 1]
  int sampleRate = 44100;      ///< sample frames per second
  int channels = 1;            ///< 1 (mono) or 2 (stereo: left, right)

  /// Sample frames (one sample per channel each).
  std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
  /// Seconds it lasts when played once.
  double length() const { return sampleRate > 0 ? static_cast<double>(frames()) / sampleRate : 0.0; }
};

}  // namespace sf
