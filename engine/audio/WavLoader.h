// Reads WAV files into AudioClips: RIFF/WAVE with PCM 8-bit (unsigned) or 16-bit (signed) samples,
// or 32-bit IEEE float samples (also in the "extensible" header), mono or stereo, any sample rate.
// Chunks other than "fmt " and "data" are skipped.
//
// A malformed, truncated or unsupported file is one warning naming it and the fault, and an empty
// result. Every read is checked against the bytes present, so garbage never reads out of bounds.
// Any thread; no shared state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sf {

/// Decodes the bytes of a WAV file; `name` becomes the clip's name. Null (with a warning) when
/// the bytes are not a WAV file this loader can read.
std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name);
/// Reads and decodes a WAV file; the clip is named after the file's stem. Null (with a warning)
/// when the file is missing, unreadable, larger than kMaxWavBytes or not a readable WAV file.
std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);

/// Files above this size are refused rather than read into memory (a sound effect is far smaller).
inline constexpr std::uintmax_t kMaxWavBytes = 256u * 1024u * 1024u;

}  // namespace sf
