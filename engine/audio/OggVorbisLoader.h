// Reads Ogg Vorbis files into AudioClips (the music: a tenth of its WAV's size), decoded whole at
// load by stb_vorbis, mono or stereo, any sample rate. Decoded samples are kept within [-1, 1].
//
// A malformed, truncated or unsupported file is one warning naming it and the fault, and an empty
// result; a stream that decodes to more than kMaxOggFrames sample frames is refused rather than
// filling memory. Any thread; no shared state.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace sf {

/// Decodes the bytes of an Ogg Vorbis file; `name` becomes the clip's name. Null (with a warning)
/// when the bytes are not a stream this loader can read.
std::shared_ptr<AudioClip> ParseOggVorbis(std::span<const std::uint8_t> bytes, const std::string& name);
/// Reads and decodes an Ogg Vorbis file; the clip is named after the file's stem. Null (with a
/// warning) when the file is missing, unreadable, larger than kMaxOggBytes or not readable.
std::shared_ptr<AudioClip> LoadOggVorbis(const std::filesystem::path& file);

/// Files above this size are refused rather than read into memory.
inline constexpr std::uintmax_t kMaxOggBytes = 64u * 1024u * 1024u;
/// Ten minutes of 48 kHz sound: the longest stream decoded.
inline constexpr std::size_t kMaxOggFrames = 48000u * 600u;

}  // namespace sf
