// WAV files built in memory for the audio tests: a little-endian byte writer, "fmt " and other
// chunks, the RIFF wrapper, and 16-bit and float sample data.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace sf::test {

/// Little-endian byte writer for hand-made WAV files.
struct Bytes {
  std::vector<std::uint8_t> data;
  Bytes& Tag(const char* tag) {
    data.insert(data.end(), tag, tag + 4);
    return *this;
  }
  Bytes& U16(std::uint32_t v) {
    data.push_back(static_cast<std::uint8_t>(v));
    data.push_back(static_cast<std::uint8_t>(v >> 8));
    return *this;
  }
  Bytes& U32(std::uint32_t v) {
    U16(v & 0xFFFF);
    return U16(v >> 16);
  }
  Bytes& Raw(const std::vector<std::uint8_t>& raw) {
    data.insert(data.end(), raw.begin(), raw.end());
    return *this;
  }
};

/// A "fmt " chunk (16-byte body).
inline std::vector<std::uint8_t> FormatChunk(int encoding, int channels, int rate, int bits) {
  Bytes b;
  const int block = channels * bits / 8;
  b.Tag("fmt ").U32(16).U16(encoding).U16(channels).U32(rate).U32(rate * block).U16(block).U16(bits);
  return b.data;
}

/// A chunk with `id` and `body` (padded to an even size).
inline std::vector<std::uint8_t> Chunk(const char* id, const std::vector<std::uint8_t>& body) {
  Bytes b;
  b.Tag(id).U32(static_cast<std::uint32_t>(body.size())).Raw(body);
  if (body.size() % 2) b.data.push_back(0);
  return b.data;
}

/// A RIFF/WAVE file of the given chunks.
inline std::vector<std::uint8_t> Riff(const std::vector<std::vector<std::uint8_t>>& chunks) {
  Bytes body;
  body.Tag("WAVE");
  for (auto& c : chunks) body.Raw(c);
  Bytes b;
  b.Tag("RIFF").U32(static_cast<std::uint32_t>(body.data.size())).Raw(body.data);
  return b.data;
}

inline std::vector<std::uint8_t> Int16Samples(const std::vector<int>& values) {
  Bytes b;
  for (int v : values) b.U16(static_cast<std::uint16_t>(static_cast<std::int16_t>(v)));
  return b.data;
}

inline std::vector<std::uint8_t> FloatSamples(const std::vector<float>& values) {
  Bytes b;
  for (float v : values) {
    std::uint32_t raw = 0;
    std::memcpy(&raw, &v, sizeof raw);
    b.U32(raw);
  }
  return b.data;
}

}  // namespace sf::test
