// What a headless run sounds like: the null backend mixes it as a device would, from the boot
// through a won level (the base's explosion, the cheer, the win fanfare and the coins over the
// music), and no sample reaches full scale; the sound setting silences the music with the rest.
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "tests/support/HeadlessGame.h"
#include "tests/support/Scenarios.h"
#include "tests/support/TempFolder.h"

namespace squadfire {
namespace {

using test::HeadlessGame;

constexpr const char* kWinLevelOne =
    "tap Canvas/MainMenu/Play\n"
    "frames 3\n"
    "tap Canvas/Gameplay/Tutorial/Close\n"
    "wait-state WIN 120\n"
    "wait-real 3\n";

struct AudioMix : ::testing::Test {
  const test::TempFolder data{"audio_mix"};
};

TEST_F(AudioMix, AWonLevelMixesBelowFullScaleWithTheMusicOnFromTheMenu) {
  HeadlessGame game(data.path());
  sf::NullAudioBackend* mix = game.runtime().audio().nullBackend();
  ASSERT_NE(mix, nullptr);
  mix->EnableMixing(24000);
  ASSERT_TRUE(game.Play("wait-state MENU 20\nframes 2\n"));
  mix->MixUntilNow();
  const std::uint64_t mixedAtMenu = mix->mixedFrames(), audibleAtMenu = mix->audibleFrames();
  ASSERT_TRUE(game.Play(kWinLevelOne));
  mix->MixUntilNow();

  const auto sounds = game.trace().Events("sound");
  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds.front()["clip"], "Theme") << "the music is the first sound, from the menu on";
  EXPECT_EQ(sounds.front()["muted"], false);
  EXPECT_EQ(sounds.front()["loop"], true);
  EXPECT_EQ(mix->PlayCount("Explode_01"), 1u) << "the run reached the base's end";
  EXPECT_GT(mix->PlayCount("Win"), 0u);

  EXPECT_GT(mix->mixPeak(), 0.2f) << "something was heard";
  EXPECT_LT(mix->mixPeak(), 1.0f);
  EXPECT_LE(mix->mixPeak(), sf::AudioMixer::kCeiling + 1e-6f);
  // From the menu on the music runs under everything: hardly a frame is silent.
  EXPECT_GT(static_cast<double>(mix->audibleFrames() - audibleAtMenu),
            0.95 * static_cast<double>(mix->mixedFrames() - mixedAtMenu));
}

TEST_F(AudioMix, WithTheSoundSwitchedOffNothingIsHeardNotEvenTheMusic) {
  {
    HeadlessGame game(data.path());
    ASSERT_TRUE(game.Play(std::string(test::kToMenu) + "tap Canvas/MainMenu/Settings\n"
                                                       "wait-real 0.6\n"
                                                       "tap Canvas/Settings/Panel/Sound/Switch\n"
                                                       "wait-real 0.3\n"
                                                       "tap Canvas/Settings/Panel/Accept\n"
                                                       "wait-real 1\n"));
  }
  HeadlessGame game(data.path());
  sf::NullAudioBackend* mix = game.runtime().audio().nullBackend();
  ASSERT_NE(mix, nullptr);
  mix->EnableMixing(24000);
  ASSERT_TRUE(game.Play(std::string(test::kToMenu) + "wait-real 2\n"));
  mix->MixUntilNow();
  ASSERT_FALSE(game.trace().Events("sound").empty());
  EXPECT_EQ(game.trace().Events("sound").front()["clip"], "Theme");
  EXPECT_EQ(game.trace().Events("sound").front()["muted"], true);
  EXPECT_GT(mix->mixedFrames(), 0u);
  EXPECT_EQ(mix->audibleFrames(), 0u);
}

}  // namespace
}  // namespace squadfire
