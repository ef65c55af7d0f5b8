/*
 * Turns the bytes of a RIFF/WAVE file into float samples, kept in file order. LoadWav passes a
 * file's bytes to ParseWav, which walks the chunks, has ReadFormat vet the format and then runs
 * Decode on each sample. Decoding waits until the walk ends, so the format chunk may come after
 * the data. The small readers check no bounds themselves: ParseWav and ReadFormat must compare
 * sizes first.
 */
#include "engine/audio/WavLoader.h"

#include <cmath>
#include <cstring>
#include <optional>

#include "engine/audio/AudioFileBytes.h"
#include "engine/core/Log.h"

namespace sf {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxSampleRate = 768000;

// Little-endian reads whose callers have already checked `at + size <= bytes.size()`.
std::uint16_t U16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | (b[at + 1] << 8));
}
std::uint32_t U32(std::span<const std::uint8_t> b, std::size_t at) {
  // Each byte is widened to unsigned before its shift; as a signed int, a top byte of 0x80 or more
  // would not fit after shifting by 24.
  return static_cast<std::uint32_t>(b[at]) | (static_cast<std::uint32_t>(b[at + 1]) << 8) |
         (static_cast<std::uint32_t>(b[at + 2]) << 16) | (static_cast<std::uint32_t>(b[at + 3]) << 24);
}
bool Tag(std::span<const std::uint8_t> b, std::size_t at, const char* tag) {
  return std::memcmp(b.data() + at, tag, 4) == 0;
}

// ReadFormat hands this out only after its checks pass, so ParseWav can divide by blockAlign and
// by bits / 8 without meeting zero.
struct Format {
  std::uint16_t encoding = 0;
  int channels = 0;
  int sampleRate = 0;
  int blockAlign = 0;
  int bits = 0;
};

// Reads the "fmt " chunk body; nullopt with `why` set when it is unusable.
std::optional<Format> ReadFormat(std::span<const std::uint8_t> body, std::string& why) {
  if (body.size() < 16) {
    why = "its format chunk is too short";
    return std::nullopt;
  }
  Format f;
  f.encoding = U16(body, 0);
  f.channels = U16(body, 2);
  const std::uint32_t rate = U32(body, 4);
  f.blockAlign = U16(body, 12);
  f.bits = U16(body, 14);
  if (f.encoding == kFormatExtensible) {
    // The real encoding is the first two bytes of the sub-format GUID.
    if (body.size() < 26) {
      why = "its extensible format chunk is too short";
      return std::nullopt;
    }
    // The checks below then judge the real encoding, just as for a plain header.
    f.encoding = U16(body, 24);
  }
  const bool pcm = f.encoding == kFormatPcm && (f.bits == 8 || f.bits == 16);
  const bool floats = f.encoding == kFormatFloat && f.bits == 32;
  if (!pcm && !floats) {
    why = "its encoding (format " + std::to_string(f.encoding) + ", " + std::to_string(f.bits) +
          " bits) is not 8/16-bit PCM or 32-bit float";
    return std::nullopt;
  }
  if (f.channels != 1 && f.channels != 2) {
    why = std::to_string(f.channels) + " channels (only mono and stereo are played)";
    return std::nullopt;
  }
  // The upper limit also makes the cast to int below lossless.
  if (rate == 0 || rate > kMaxSampleRate) {
    why = "its sample rate " + std::to_string(rate) + " is out of range";
    return std::nullopt;
  }
  f.sampleRate = static_cast<int>(rate);
  // For 16-bit stereo this is 2 * 16 / 8 = 4 bytes per frame.
  if (f.blockAlign != f.channels * f.bits / 8) {
    why = "its block size " + std::to_string(f.blockAlign) + " does not match its channels and bits";
    return std::nullopt;
  }
  return f;
}

float Decode(std::span<const std::uint8_t> data, std::size_t at, const Format& f) {
  switch (f.bits) {
    // 8-bit samples are unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
    // 0.992.
    case 8: return (static_cast<float>(data[at]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(U16(data, at))) / 32768.0f;
    default: {
      const std::uint32_t raw = U32(data, at);
      float value = 0;
      std::memcpy(&value, &raw, sizeof value);
      // A NaN or an infinity would poison every voice it is mixed with.
      if (!std::isfinite(value)) return 0.0f;
      return value < -1.0f ? -1.0f : (value > 1.0f ? 1.0f : value);
    }
  }
}

}  // namespace

std::shared_ptr<AudioClip> ParseWav(std::span<const std::uint8_t> bytes, const std::string& name) {
  auto refuse = [&](const std::string& why) {
    Log::Warning("audio clip \"" + name + "\" is not a readable WAV file: " + why);
    return nullptr;
  };
  if (bytes.size() < 12) return refuse("it is truncated (no RIFF header)");
  if (!Tag(bytes, 0, "RIFF") || !Tag(bytes, 8, "WAVE")) return refuse("it has no RIFF/WAVE header");

  std::optional<Format> format;
  std::span<const std::uint8_t> data;
  // Kept apart from the span because an empty data chunk is accepted and gives a clip without
  // samples.
  bool haveData = false;
  std::size_t at = 12;
  // Writers disagree on the RIFF size field, so the walk trusts only the bytes actually present.
  while (at + 8 <= bytes.size()) {
    const std::size_t size = U32(bytes, at + 4);
    const std::size_t body = at + 8;
    const bool isFormat = Tag(bytes, at, "fmt ");
    const bool isData = Tag(bytes, at, "data");
    // Subtracting cannot wrap, since the loop condition ensures body <= bytes.size(); adding size
    // to body could overflow where size_t is 32 bits.
    if (size > bytes.size() - body) {
      if (isFormat || isData) return refuse("it is truncated (a chunk runs past the end of the file)");
      break;  // trailing garbage after the chunks that matter
    }
    // The first chunk of each kind counts; later duplicates are stepped over.
    if (isFormat && !format) {
      std::string why;
      format = ReadFormat(bytes.subspan(body, size), why);
      if (!format) return refuse(why);
    } else if (isData && !haveData) {
      data = bytes.subspan(body, size);
      haveData = true;
    }
    // A 5-byte body at 20 puts the next chunk at 26. If the final pad byte is absent, this lands
    // one past the end and the loop stops.
    at = body + size + (size & 1);  // chunks are padded to an even size
  }
  if (!format) return refuse("it has no format chunk");
  if (!haveData) return refuse("it has no data chunk");
  const std::size_t frameBytes = static_cast<std::size_t>(format->blockAlign);
  if (data.size() % frameBytes != 0) return refuse("its data ends inside a sample frame");

  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  clip->sampleRate = format->sampleRate;
  clip->channels = format->channels;
  const std::size_t sampleBytes = static_cast<std::size_t>(format->bits / 8);
  // Counts samples across channels: 400 bytes of 16-bit stereo make 200 samples, or 100 frames.
  clip->samples.resize(data.size() / sampleBytes);
  for (std::size_t i = 0; i < clip->samples.size(); ++i) clip->samples[i] = Decode(data, i * sampleBytes, *format);
  return clip;
}

std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file) {
  const auto bytes = ReadAudioFileBytes(file, kMaxWavBytes);
  return bytes ? ParseWav(*bytes, file.stem().string()) : nullptr;
}

}  // namespace sf
