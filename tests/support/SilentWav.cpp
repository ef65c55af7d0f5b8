/*
 * Builds silence in two forms: a byte string with a hand-written WAV header, and an in-memory clip
 * of zero samples.
 */
#include "tests/support/SilentWav.h"

#include <cstdint>

namespace sf::test {

std::string SilentWav(int frames, int rate) {
  std::string out;
  // Bytes go out low first, as WAV requires, whatever the host's own order.
  auto u16 = [&](std::uint32_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
  };
  auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  const auto data = static_cast<std::uint32_t>(frames * 2);
  out += "RIFF";
  // The RIFF size leaves out its first 8 bytes: 441 frames give 882 data bytes, so 918 here and
  // 926 in all.
  u32(36 + data);
  out += "WAVEfmt ";
  u32(16);
  u16(1);  // PCM
  u16(1);  // mono
  u32(static_cast<std::uint32_t>(rate));
  u32(static_cast<std::uint32_t>(rate * 2));
  u16(2);
  u16(16);
  out += "data";
  u32(data);
  out.append(data, '\0');
  return out;
}

std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds, int rate, int channels) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->channels = channels;
  // The cast drops a partial frame before multiplying by channels, so channels stay equal in
  // length.
  clip->samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), 0.0f);
  return clip;
}

}  // namespace sf::test
