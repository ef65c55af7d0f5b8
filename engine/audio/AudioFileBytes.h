// Reads a sound file's bytes whole, for the audio loaders (WAV, Ogg Vorbis), with the loaders'
// shared warnings: a missing or unreadable file, or one larger than the loader takes. Any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sf {

/// The bytes of `file`; nullopt (with a warning naming it) when it cannot be read or has more
/// than `limit` bytes.
std::optional<std::vector<std::uint8_t>> ReadAudioFileBytes(const std::filesystem::path& file, std::uintmax_t limit);

}  // namespace sf
