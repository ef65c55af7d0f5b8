/*
 * Takes a file's size before allocating, so that an oversized one costs a warning and no memory,
 * then reads it in one go.
 */
#include "engine/audio/AudioFileBytes.h"

#include <fstream>
#include <string>

#include "engine/core/Log.h"

namespace sf {

std::optional<std::vector<std::uint8_t>> ReadAudioFileBytes(const std::filesystem::path& file, std::uintmax_t limit) {
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (error) {
    Log::Warning("audio clip " + file.string() + " cannot be read: " + error.message());
    return std::nullopt;
  }
  if (size > limit) {
    Log::Warning("audio clip " + file.string() + " is too large (" + std::to_string(size) + " bytes)");
    return std::nullopt;
  }
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
  std::ifstream in(file, std::ios::binary);
  // A file that shrank since it was measured falls short here and fails; an empty one gives an
  // empty vector, not nullopt.
  if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
    Log::Warning("audio clip " + file.string() + " cannot be read");
    return std::nullopt;
  }
  return bytes;
}

}  // namespace sf
