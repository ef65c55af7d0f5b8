/*
 * Decodes a whole Ogg Vorbis stream from memory into an AudioClip. The file path goes through
 * ReadAudioFileBytes, which bounds the compressed size, and then the parser, which bounds the
 * decoded length. A refusal logs one warning and gives nullptr, so a partly decoded clip never
 * gets out.
 */
#include "engine/audio/OggVorbisLoader.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "engine/audio/AudioFileBytes.h"
#include "engine/core/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace sf {

namespace {

// stb_vorbis's error codes that a damaged or foreign file gives, in words.
std::string Fault(int error) {
  switch (error) {
    case VORBIS_missing_capture_pattern:
    case VORBIS_invalid_first_page: return "it is not an Ogg stream";
    case VORBIS_invalid_setup:
    case VORBIS_invalid_stream_structure_version: return "its Vorbis headers are damaged";
    case VORBIS_unexpected_eof: return "it ends early";
    case VORBIS_outofmem: return "it needs too much memory";
    default: return "it is not a readable Ogg Vorbis stream (stb_vorbis error " + std::to_string(error) + ")";
  }
}

}  // namespace

std::shared_ptr<AudioClip> ParseOggVorbis(std::span<const std::uint8_t> bytes, const std::string& name) {
  // The decoder takes the length as an int, so a larger size must not reach the cast below.
  if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    Log::Warning("audio clip \"" + name + "\" refused: it is too large");
    return nullptr;
  }
  int error = 0;
  stb_vorbis* stream = stb_vorbis_open_memory(bytes.data(), static_cast<int>(bytes.size()), &error, nullptr);
  if (!stream) {
    Log::Warning("audio clip \"" + name + "\" refused: " + Fault(error));
    return nullptr;
  }
  const stb_vorbis_info info = stb_vorbis_get_info(stream);
  if (info.channels < 1 || info.channels > 2 || info.sample_rate < 1000 || info.sample_rate > 768000) {
    Log::Warning("audio clip \"" + name + "\" refused: " + std::to_string(info.channels) + " channels at " +
                 std::to_string(info.sample_rate) + " Hz (mono or stereo only)");
    stb_vorbis_close(stream);
    return nullptr;
  }

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // Set before the loop, because frames() divides by the channel count when the length is checked.
  clip->channels = info.channels;
  clip->sampleRate = static_cast<int>(info.sample_rate);
  constexpr int kChunkFrames = 4096;
  // The decoder is given the room in floats but returns frames per channel: in stereo, 8192 floats
  // hold at most 4096 frames.
  std::vector<float> chunk(static_cast<std::size_t>(kChunkFrames * info.channels));
  for (;;) {
    const int frames =
        stb_vorbis_get_samples_float_interleaved(stream, info.channels, chunk.data(), static_cast<int>(chunk.size()));
    if (frames <= 0) break;
    // Checked before appending, since a small compressed file can unpack to a very long sound.
    if (clip->frames() + static_cast<std::size_t>(frames) > kMaxOggFrames) {
      Log::Warning("audio clip \"" + name + "\" refused: it lasts longer than ten minutes");
      stb_vorbis_close(stream);
      return nullptr;
    }
    const auto end = chunk.begin() + static_cast<std::ptrdiff_t>(frames) * info.channels;
    // Lossy decoding can overshoot full scale, while AudioClip promises samples within [-1, 1].
    std::transform(chunk.begin(), end, std::back_inserter(clip->samples),
                   [](float s) { return std::clamp(s, -1.0f, 1.0f); });
  }
  // Zero frames can mean the end or a fault, so the error tells them apart; it must be read before
  // the close frees the stream. A failed seek is let through, as this function only reads forward.
  const int fault = stb_vorbis_get_error(stream);
  stb_vorbis_close(stream);
  if (clip->samples.empty() || (fault != VORBIS__no_error && fault != VORBIS_seek_failed)) {
    Log::Warning("audio clip \"" + name +
                 "\" refused: " + (clip->samples.empty() ? std::string("it holds no sound") : Fault(fault)));
    return nullptr;
  }
  return clip;
}

std::shared_ptr<AudioClip> LoadOggVorbis(const std::filesystem::path& file) {
  const auto bytes = ReadAudioFileBytes(file, kMaxOggBytes);
  return bytes ? ParseOggVorbis(*bytes, file.stem().string()) : nullptr;
}

}  // namespace sf
