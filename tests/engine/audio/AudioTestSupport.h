// Helpers for the audio tests: a log recorder, runtimes in temporary folders, WAV bytes built in
// memory, and clips made directly.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace sf::test {

/// Records log lines while alive.
class LogRecorder {
 public:
  LogRecorder() {
    id_ = Log::AddSink([this](LogLevel level, std::string_view line) { lines_.push_back({level, std::string(line)}); });
  }
  ~LogRecorder() { Log::RemoveSink(id_); }
  bool Contains(LogLevel level, std::string_view part) const {
    for (auto& [l, text] : lines_) {
      if (l == level && text.find(part) != std::string::npos) return true;
    }
    return false;
  }
  std::size_t Count(LogLevel level) const {
    std::size_t n = 0;
    for (auto& [l, text] : lines_) n += l == level;
    return n;
  }

 private:
  int id_ = 0;
  std::vector<std::pair<LogLevel, std::string>> lines_;
};

/// Keeps expected warnings off stderr while alive.
struct QuietLog {
  QuietLog() { Log::SetEcho(false); }
  ~QuietLog() { Log::SetEcho(true); }
};

/// A fresh temporary folder per test.
inline std::filesystem::path TempDir(const std::string& name) {
  auto dir = std::filesystem::temp_directory_path() / ("squadfire-audio-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

inline RuntimeOptions TempOptions(const std::string& name) {
  RuntimeOptions o;
  auto dir = TempDir(name);
  o.dataDir = dir;
  o.assetRoot = dir / "assets";
  std::filesystem::create_directories(o.assetRoot);
  return o;
}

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

/// A clip of `seconds` of silence, made without a file.
inline std::shared_ptr<AudioClip> SilentClip(const std::string& name, double seconds, int rate = 1000,
                                             int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = rate;
  clip->channels = channels;
  clip->samples.assign(static_cast<std::size_t>(seconds * rate) * static_cast<std::size_t>(channels), 0.0f);
  return clip;
}

}  // namespace sf::test
