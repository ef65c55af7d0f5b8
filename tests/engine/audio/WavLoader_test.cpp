// Reading WAV files: the encodings and layouts played, the files refused, and garbage that must
// never read out of bounds.
#include "engine/audio/WavLoader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "tests/engine/audio/WavBytes.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace sf {
namespace {

using test::Chunk;
using test::FormatChunk;
using test::Riff;

// One row of the table of readable files: the complete bytes and what ParseWav must make of them.
// The label becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct GoodCase {
  const char* label;
  std::vector<std::uint8_t> file;
  int channels;
  int rate;
  std::vector<float> samples;  // expected, interleaved
};

// Has no state of its own; it ties the test below to GoodCase, so that it runs once for each row.
class GoodWav : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodWav, DecodesToFloatSamples) {
  const GoodCase& c = GetParam();
  auto clip = ParseWav(c.file, "Beep");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Beep");
  EXPECT_EQ(clip->channels, c.channels);
  EXPECT_EQ(clip->sampleRate, c.rate);
  // Ends the test on a mismatch, because the loop below indexes both vectors by the expected size.
  ASSERT_EQ(clip->samples.size(), c.samples.size());
  for (std::size_t i = 0; i < c.samples.size(); ++i) EXPECT_FLOAT_EQ(clip->samples[i], c.samples[i]) << "sample " << i;
  // A frame is one sample per channel: Pcm16Stereo has 4 samples in 2 channels, so 2 frames, and a
  // length of 2 / 44100 s. EmptyData gives 0 for both.
  EXPECT_EQ(clip->frames(), c.samples.size() / static_cast<std::size_t>(c.channels));
  EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(clip->frames()) / c.rate);
}

std::vector<std::uint8_t> ExtensibleFloatStereo() {
  // A 40-byte extensible format body whose sub-format GUID starts with 3 (IEEE float).
  test::Bytes fmt;
  // FormatChunk writes only the 16-byte body, so this one is built by hand. The block is 2
  // channels * 4 bytes = 8. The 3 that ends this line is the channel mask; the sub-format GUID
  // begins with the 3 on the next line.
  fmt.U16(0xFFFE).U16(2).U32(48000).U32(48000 * 8).U16(8).U16(32).U16(22).U16(32).U32(3);
  fmt.U16(3).U16(0).U32(0x00100000).U32(0xAA000080).U32(0x719B3800);
  return Riff({Chunk("fmt ", fmt.data), Chunk("data", test::FloatSamples({0.5f, -0.5f, 1.0f, -1.0f}))});
}

// Expected values follow the scaling of each encoding. 8-bit samples are unsigned around 128, so
// 64 becomes (64 - 128) / 128 = -0.5 and 255 becomes 127/128. 16-bit samples are divided by 32768,
// so 16384 becomes 0.5. Floats are clamped to -1..1, and NaN or infinity becomes 0. The rows with
// odd-sized chunks also need the pad byte skipped, or the next chunk header would be read one byte
// early.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodWav,
    ::testing::Values(
        GoodCase{"Pcm8Mono",
                 Riff({FormatChunk(1, 1, 22050, 8), Chunk("data", {0, 128, 255})}),
                 1,
                 22050,
                 {-1.0f, 0.0f, 127.0f / 128.0f}},
        GoodCase{"Pcm8Stereo", Riff({FormatChunk(1, 2, 8000, 8), Chunk("data", {64, 192})}), 2, 8000, {-0.5f, 0.5f}},
        GoodCase{"Pcm16Mono",
                 Riff({FormatChunk(1, 1, 44100, 16), Chunk("data", test::Int16Samples({-32768, 0, 16384, 32767}))}),
                 1,
                 44100,
                 {-1.0f, 0.0f, 0.5f, 32767.0f / 32768.0f}},
        GoodCase{"Pcm16Stereo",
                 Riff({FormatChunk(1, 2, 44100, 16), Chunk("data", test::Int16Samples({-16384, 8192, 0, -32768}))}),
                 2,
                 44100,
                 {-0.5f, 0.25f, 0.0f, -1.0f}},
        GoodCase{"FloatMono",
                 Riff({FormatChunk(3, 1, 48000, 32), Chunk("data", test::FloatSamples({0.25f, -0.75f}))}),
                 1,
                 48000,
                 {0.25f, -0.75f}},
        GoodCase{"FloatStereoExtensible", ExtensibleFloatStereo(), 2, 48000, {0.5f, -0.5f, 1.0f, -1.0f}},
        GoodCase{"FloatOutOfRangeAndNotFiniteAreTamed",
                 Riff({FormatChunk(3, 1, 11025, 32),
                       Chunk("data", test::FloatSamples({2.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(),
                                                         std::numeric_limits<float>::infinity()}))}),
                 1,
                 11025,
                 {1.0f, -1.0f, 0.0f, 0.0f}},
        GoodCase{
            "OtherChunksAreSkippedWithTheirPadding",
            Riff({Chunk("LIST", {1, 2, 3}), FormatChunk(1, 1, 16000, 8), Chunk("junk", {9}), Chunk("data", {128, 0})}),
            1,
            16000,
            {0.0f, -1.0f}},
        GoodCase{
            "DataBeforeFormat", Riff({Chunk("data", {255}), FormatChunk(1, 1, 12345, 8)}), 1, 12345, {127.0f / 128.0f}},
        GoodCase{"EmptyData", Riff({FormatChunk(1, 1, 44100, 16), Chunk("data", {})}), 1, 44100, {}}),
    [](const auto& entry) { return std::string(entry.param.label); });

// One row of the table of refused files. The fault text is matched as a substring, so rewording a
// warning in the loader means changing it here as well.
struct BadCase {
  const char* label;
  std::vector<std::uint8_t> file;
  const char* fault;  // part of the warning
};

class BadWav : public ::testing::TestWithParam<BadCase> {};

// Refusal has two parts: a null clip, and a warning that names the clip and gives the specific
// reason.
TEST_P(BadWav, IsAWarningAndNothing) {
  test::LogRecorder log;
  EXPECT_EQ(ParseWav(GetParam().file, "Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Broken\" is not a readable WAV file"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().fault)) << "expected a warning with: " << GetParam().fault;
}

// The data chunk still declares 8 bytes, but only 5 of them remain.
std::vector<std::uint8_t> WithTruncatedData() {
  auto file = Riff({FormatChunk(1, 1, 44100, 16), Chunk("data", test::Int16Samples({1, 2, 3, 4}))});
  file.resize(file.size() - 3);
  return file;
}

// The body is 2 + 2 + 4 = 8 bytes, half of the 16 that a format chunk needs.
std::vector<std::uint8_t> WithShortFormat() {
  test::Bytes fmt;
  fmt.U16(1).U16(1).U32(44100);
  return Riff({Chunk("fmt ", fmt.data), Chunk("data", {0, 0})});
}

// 16-bit stereo needs a block of 2 * 2 = 4 bytes. The other fields agree with that and the data is
// one whole frame, so a different block value is the sole fault.
std::vector<std::uint8_t> WithBlockAlign(int block) {
  test::Bytes fmt;
  fmt.U16(1).U16(2).U32(44100).U32(44100 * 4).U16(block).U16(16);
  return Riff({Chunk("fmt ", fmt.data), Chunk("data", {0, 0, 0, 0})});
}

// Each row must reach the check it names. The 44 'x' bytes are long enough to get past the length
// check and fail on the header tags. In DataEndsInsideAFrame the padding makes the body 4 bytes,
// but the declared size stays 3, which is less than one 4-byte frame.
INSTANTIATE_TEST_SUITE_P(
    Table, BadWav,
    ::testing::Values(
        BadCase{"Empty", {}, "truncated"}, BadCase{"ShorterThanTheHeader", {'R', 'I', 'F', 'F', 0}, "truncated"},
        BadCase{"NotRiff", std::vector<std::uint8_t>(44, 'x'), "no RIFF/WAVE header"},
        BadCase{"RiffButNotWave", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "no RIFF/WAVE header"},
        BadCase{"NoFormat", Riff({Chunk("data", {1, 2})}), "no format chunk"},
        BadCase{"NoData", Riff({FormatChunk(1, 1, 44100, 16)}), "no data chunk"},
        BadCase{"DataRunsPastTheEnd", WithTruncatedData(), "truncated"},
        BadCase{"FormatTooShort", WithShortFormat(), "too short"},
        BadCase{"Pcm24", Riff({FormatChunk(1, 1, 44100, 24), Chunk("data", {0, 0, 0})}), "encoding"},
        BadCase{"Float64", Riff({FormatChunk(3, 1, 44100, 64), Chunk("data", {})}), "encoding"},
        BadCase{"Compressed", Riff({FormatChunk(2, 1, 44100, 4), Chunk("data", {})}), "encoding"},
        BadCase{"ThreeChannels", Riff({FormatChunk(1, 3, 44100, 16), Chunk("data", {})}), "3 channels"},
        BadCase{"ZeroRate", Riff({FormatChunk(1, 1, 0, 16), Chunk("data", {})}), "sample rate"},
        BadCase{"WrongBlockAlign", WithBlockAlign(3), "block size"},
        BadCase{"DataEndsInsideAFrame", Riff({FormatChunk(1, 2, 44100, 16), Chunk("data", {0, 0, 0})}),
                "inside a sample frame"}),
    [](const auto& entry) { return std::string(entry.param.label); });

// The layout is 74 bytes: 12 of RIFF header, 14 for the padded LIST chunk, 24 of format, 8 of data
// header and 16 of samples, which are 4 stereo frames. The tests below rely on the data chunk
// being last and on where the headers end.
std::vector<std::uint8_t> StereoSixteenBit() {
  return Riff({Chunk("LIST", {1, 2, 3, 4, 5}), FormatChunk(1, 2, 44100, 16),
               Chunk("data", test::Int16Samples({1, -1, 100, -100, 3000, -3000, 32767, -32768}))});
}

TEST(WavLoader, EveryTruncationOfAFileIsRefused) {
  const auto file = StereoSixteenBit();
  // The whole file has to load first; otherwise the refusals below would prove nothing about the
  // cuts.
  ASSERT_NE(ParseWav(file, "whole"), nullptr);
  test::QuietLog quiet;
  // Covers lengths 0 to 73. Since the data chunk ends the file, losing even one byte leaves it
  // shorter than it declares.
  for (std::size_t size = 0; size < file.size(); ++size) {
    std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(ParseWav(cut, "cut"), nullptr) << "cut to " << size << " bytes";
  }
}

TEST(WavLoader, GarbledHeadersNeverReadOutOfBoundsAndWhatLoadsIsConsistent) {
  // Under the sanitizer build an out-of-bounds read here is a failure; everywhere, a clip that
  // does load must be self-consistent.
  const auto file = StereoSixteenBit();
  // A fixed seed repeats the same rounds on each run, so a failure can be reproduced.
  std::mt19937 random(12345);
  test::QuietLog quiet;
  for (int round = 0; round < 3000; ++round) {
    auto garbled = file;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Offsets 0 to 59 cover the 58 header bytes and the first sample. Two changes may hit the
      // same byte.
      garbled[random() % 60] = static_cast<std::uint8_t>(random());  // the headers and chunk sizes
    }
    // About a third of the rounds are also cut short, to 0 to 73 bytes. This must come after the
    // changes, which index up to 59 and need the full length.
    if (random() % 3 == 0) garbled.resize(random() % garbled.size());
    auto clip = ParseWav(garbled, "garbled");
    // Refusing a garbled file is a valid result; the checks below are for those that still load.
    if (!clip) continue;
    ASSERT_TRUE(clip->channels == 1 || clip->channels == 2);
    ASSERT_GT(clip->sampleRate, 0);
    ASSERT_EQ(clip->samples.size() % static_cast<std::size_t>(clip->channels), 0u);
    // A sample takes at least one byte in the file, so more samples than bytes would mean a
    // damaged size field had been believed.
    ASSERT_LE(clip->samples.size(), garbled.size());
    // NaN fails both comparisons, so this catches it along with values out of range.
    for (float s : clip->samples) ASSERT_TRUE(s >= -1.0f && s <= 1.0f);
  }
}

TEST(WavLoader, LoadsAFileNamedAfterItsStem) {
  const test::TempFolder dir{"wav"};
  const auto file = StereoSixteenBit();
  {
    // The inner block closes the stream, so that all bytes are on disk before LoadWav opens the
    // file.
    std::ofstream out(dir / "Accept.wav", std::ios::binary);
    out.write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  auto clip = LoadWav(dir / "Accept.wav");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Accept");
  EXPECT_EQ(clip->frames(), 4u);
}

TEST(WavLoader, AMissingFileIsAWarningAndNothing) {
  test::LogRecorder log;
  // The temporary folder lives until the end of this statement, so during the call the folder
  // exists and just the file is absent.
  EXPECT_EQ(LoadWav(test::TempFolder("wav-missing") / "Nope.wav"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope.wav cannot be read"));
}

}  // namespace
}  // namespace sf
