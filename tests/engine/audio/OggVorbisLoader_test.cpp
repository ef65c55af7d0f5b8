// Reading Ogg Vorbis files: the shipped music decodes whole and loops at the length it was made
// with; damaged and foreign files are one warning and no clip, never a read out of bounds.
#include "engine/audio/OggVorbisLoader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/engine/audio/WavBytes.h"
#include "tests/support/AssetCopy.h"
#include "tests/support/LogRecorder.h"

namespace sf {
namespace {

std::vector<std::uint8_t> MusicBytes() {
  std::ifstream in(squadfire::test::SourceAssets() / "Audio/BGM/Theme.ogg", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(OggVorbisLoader, TheMusicDecodesToItsWholeLoop) {
  test::LogRecorder log;
  auto clip = LoadOggVorbis(squadfire::test::SourceAssets() / "Audio/BGM/Theme.ogg");
  ASSERT_NE(clip, nullptr) << log.Dump();
  EXPECT_TRUE(log.NoProblems()) << log.Dump();
  EXPECT_EQ(clip->name, "Theme");
  EXPECT_EQ(clip->channels, 1);
  EXPECT_EQ(clip->sampleRate, 16000);
  // Eight bars at 150 beats a minute: 12.8 s, to the sample (tools/make_sfx.py keeps the count
  // whole, so the loop has no seam and no gap).
  EXPECT_EQ(clip->frames(), 204480u);
  float peak = 0.0f;
  double energy = 0.0;
  for (float s : clip->samples) {
    ASSERT_TRUE(std::isfinite(s));
    ASSERT_LE(std::abs(s), 1.0f);
    peak = std::max(peak, std::abs(s));
    energy += static_cast<double>(s) * s;
  }
  EXPECT_NEAR(peak, 0.3f, 0.05f) << "made at 0.3 of full scale";
  EXPECT_GT(std::sqrt(energy / static_cast<double>(clip->samples.size())), 0.03) << "it is music, not silence";
}

struct BadCase {
  const char* label;
  std::vector<std::uint8_t> bytes;
};

std::vector<BadCase> BadCases() {
  const std::vector<std::uint8_t> music = MusicBytes();
  std::vector<BadCase> cases;
  cases.push_back({"empty", {}});
  cases.push_back({"only the capture pattern", {'O', 'g', 'g', 'S'}});
  cases.push_back({"a WAV file", test::Riff({test::FormatChunk(1, 1, 8000, 16), test::Chunk("data", {0, 0, 1, 0})})});
  cases.push_back({"the first page alone", {music.begin(), music.begin() + 58}});
  cases.push_back({"cut inside its headers", {music.begin(), music.begin() + 2000}});
  std::mt19937 random(7);
  std::vector<std::uint8_t> noise(20000);
  for (auto& b : noise) b = static_cast<std::uint8_t>(random());
  cases.push_back({"noise", noise});
  std::vector<std::uint8_t> noisyHeaders = music;
  for (std::size_t i = 60; i < 4000; i += 7) noisyHeaders[i] = static_cast<std::uint8_t>(random());
  cases.push_back({"its headers overwritten", noisyHeaders});
  return cases;
}

TEST(OggVorbisLoader, ADamagedOrForeignFileIsOneWarningAndNoClip) {
  for (const BadCase& c : BadCases()) {
    SCOPED_TRACE(c.label);
    test::LogRecorder log(test::LogRecorder::Echo::Off);
    EXPECT_EQ(ParseOggVorbis(c.bytes, "Broken"), nullptr);
    EXPECT_EQ(log.CountProblems("audio clip \"Broken\" refused"), 1) << log.Dump();
  }
}

// Damage in the sound's pages (past the headers) may decode to noise, or stop early: either way
// the samples stay in range and nothing reads outside the bytes (the sanitizer build checks).
TEST(OggVorbisLoader, DamageInsideTheSoundNeverLeavesTheBytesOrTheRange) {
  const std::vector<std::uint8_t> music = MusicBytes();
  std::mt19937 random(11);
  for (int round = 0; round < 20; ++round) {
    std::vector<std::uint8_t> bytes = music;
    const std::size_t cut = 5000 + random() % (bytes.size() - 5000);
    if (round % 2 == 0) bytes.resize(cut);
    for (int i = 0; i < 50; ++i) bytes[5000 + random() % (bytes.size() - 5000)] = static_cast<std::uint8_t>(random());
    test::LogRecorder log(test::LogRecorder::Echo::Off);
    auto clip = ParseOggVorbis(bytes, "Damaged");
    if (!clip) {
      EXPECT_EQ(log.CountProblems("\"Damaged\" refused"), 1) << log.Dump();
      continue;
    }
    EXPECT_LE(clip->frames(), 204480u + 4096u);
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s) && std::abs(s) <= 1.0f);
  }
}

}  // namespace
}  // namespace sf
