// The sound manager as the game uses it: boot loads the sixteen clips, screens and shooters play
// them by member, a throttle keeps a squad's gunfire down to one shot sound per interval of game
// time, the gunfight loop starts once, and the sound setting mutes everything and is stored.
#include "game/services/AudioManager.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/SceneObject.h"
#include "game/flow/GameManager.h"
#include "tests/game/services/GameServicesFixture.h"
#include "tests/game/services/SoundBoot.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SilentWav.h"

namespace squadfire {
namespace {

// Tests the sound manager through the trace, where each started sound leaves a line with its clip,
// loop flag and mute state. The names below stand in the order of the SFX members, so an index
// serves as both member and clip slot. Most tests write silent clips, start the runtime, preload,
// and then play; a few leave out the preload or a clip to see that nothing sounds. Time is
// advanced by running frames, which lets the throttle tests place their calls at chosen moments of
// game time.
constexpr std::array<const char*, 16> kNames = {
    "Accept",    "Upgrade", "Coin",         "Decline",        "Win",
    "Lose",      "Random",  "Finish_Cheer", "Finish_Hole_01", "Gunshot_Pistol_Rifle_Sniper",
    "HP_Damage", "GetSkin", "Multiply",     "OpenChest",      "Explode_01",
    "Gunfight"};

// Boot has to write the clips before it starts the runtime and preloads, since the preload fills
// the slots from those files.
class AudioManagerTest : public test::ServicesFixture {
 protected:
  /// Writes every clip and the music but `missing`, starts the runtime and boots the manager.
  AudioManager& Boot(const std::set<std::string>& missing = {}) {
    for (const char* name : kNames) {
      if (!missing.count(name)) Write(std::string("Audio/SFX/") + name + ".wav", sf::test::SilentWav());
    }
    if (!missing.count("Theme")) Write("Audio/BGM/Theme.wav", sf::test::SilentWav());
    Start();
    return BootManager();
  }
  // Separate from Boot so that a test can preload from the shipped assets. It uses EXPECT because
  // ASSERT may not be used in a function that returns a value.
  AudioManager& BootManager() {
    EXPECT_TRUE(test::PreloadSounds(runtime()));
    return *AudioManager::Instance();
  }
  /// Clip names of the sound lines written so far.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& e : Events("sound")) out.push_back(e["clip"]);
    return out;
  }
};

TEST_F(AudioManagerTest, PreloadLoadsEveryShippedClipIntoItsMembersSlot) {
  Start(std::filesystem::path(SQUADFIRE_SOURCE_DIR) / "assets");
  AudioManager& audio = BootManager();
  // Checked with ASSERT first, as the loop below reads sixteen slots by index.
  ASSERT_EQ(audio.SFXClip.size(), 16u);
  for (std::size_t i = 0; i < kNames.size(); ++i) {
    ASSERT_NE(audio.SFXClip[i], nullptr) << kNames[i];
    // Ties the slot order to the member order: a swapped pair of clips would play the wrong sound
    // without any other sign.
    EXPECT_EQ(audio.SFXClip[i]->name, kNames[i]);
  }
  ASSERT_EQ(audio.BGMClip.size(), 1u);
  ASSERT_NE(audio.BGMClip[0], nullptr);
  EXPECT_EQ(audio.BGMClip[0]->name, "Theme");
  EXPECT_GT(audio.BGMClip[0]->length(), 5.0) << "a track, not a jingle";
}

TEST_F(AudioManagerTest, PreloadMakesThreeSilentSourcesOnTheManagerInOrder) {
  AudioManager& audio = Boot();
  // The sources are told apart by their order on the object as well as by the manager's
  // references, and both must agree.
  auto sources = audio.object().GetAll<sf::AudioSource>();
  ASSERT_EQ(sources.size(), 3u);
  EXPECT_EQ(sources[0], audio.audioSourceSFX.Get());
  EXPECT_EQ(sources[1], audio.audioSourceBGM.Get());
  EXPECT_EQ(sources[2], audio.audioSourceGun.Get());
  for (auto* s : sources) {
    EXPECT_FALSE(s->playOnShown());
    EXPECT_FALSE(s->isPlaying());
  }
  EXPECT_TRUE(Events("sound").empty());
}

TEST_F(AudioManagerTest, EachMemberPlaysItsOwnClipAndOneShotsOverlap) {
  AudioManager& audio = Boot();
  for (int i = 0; i < 16; ++i) audio.PlaySFX(static_cast<SFX>(i));
  const std::vector<std::string> expected(kNames.begin(), kNames.end());
  EXPECT_EQ(Sounds(), expected);
  // No frame runs between the calls, so the sixteen one-shots are still sounding together; a
  // source that cut off the last one would show fewer.
  EXPECT_EQ(audio.audioSourceSFX->oversPlaying(), 16u);
}

TEST_F(AudioManagerTest, AMissingClipLeavesItsSlotEmptyTheOthersLoadAndPlayingItIsSilent) {
  // Created before the boot, because the message about the absent clip is logged during the
  // preload.
  test::LogRecorder log;
  AudioManager& audio = Boot({"Coin"});
  // The slot stays in place but empty; closing the gap would shift each later clip to the wrong
  // member.
  EXPECT_EQ(audio.SFXClip[static_cast<int>(SFX::COIN)], nullptr);
  for (int i = 0; i < 16; ++i) {
    if (i != static_cast<int>(SFX::COIN)) {
      EXPECT_NE(audio.SFXClip[static_cast<std::size_t>(i)], nullptr) << i;
    }
  }
  EXPECT_EQ(log.CountProblems("This Path: Audio/SFX/Coin may not be found, therefore return null"), 1);
  audio.PlaySFX(SFX::COIN);
  audio.PlaySFX(SFX::ACCEPT);
  // One line for two calls: the absent coin clip starts no sound, and the next play works as
  // usual.
  EXPECT_EQ(Sounds(), std::vector<std::string>{"Accept"});
}

TEST_F(AudioManagerTest, MembersOutsideTheTablePlayNothing) {
  AudioManager& audio = Boot();
  // Sixteen is the first value past the last slot, and -1 lies below the first.
  audio.PlaySFX(static_cast<SFX>(16));
  audio.PlaySFX(static_cast<SFX>(-1));
  EXPECT_TRUE(Events("sound").empty());
}

TEST_F(AudioManagerTest, BeforePreloadEveryCallIsHarmless) {
  Start();
  AudioManager& audio = *AudioManager::Instance();
  // Sixty frames are a second of game time, more than the throttle's 0.4, so the silence below is
  // not the throttle's doing.
  runtime().RunFrames(60);
  audio.PlaySFX(SFX::ACCEPT);
  audio.PlaySFXDelay(SFX::GUN);
  audio.PlayGunFight(true);
  audio.PlayGunFight(false);
  audio.PlayBGM(static_cast<BGM>(0));
  audio.MuteSound(true);
  EXPECT_TRUE(Events("sound").empty());
}

// --- the gunshot throttle ---

TEST_F(AudioManagerTest, ThrottledCallsCloserThanTheDelayPlayOnceAndALaterOneRestartsTheInterval) {
  AudioManager& audio = Boot();  // boot takes well over 0.4 s, so the first call may play
  audio.PlaySFXDelay(SFX::GUN);
  RunSeconds(0.2);
  // Too early, so it is dropped, and a dropped call must not restart the interval. If it did, the
  // call at 0.45 s would come just 0.25 s after it and be dropped as well.
  audio.PlaySFXDelay(SFX::GUN);
  EXPECT_EQ(Sounds().size(), 1u);
  RunSeconds(0.25);  // 0.45 s after the first
  audio.PlaySFXDelay(SFX::GUN);
  EXPECT_EQ(Sounds().size(), 2u);
  RunSeconds(0.2);  // only 0.2 s after the second: the interval restarted
  audio.PlaySFXDelay(SFX::GUN);
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"Gunshot_Pistol_Rifle_Sniper", "Gunshot_Pistol_Rifle_Sniper"}));
}

TEST_F(AudioManagerTest, AFreshManagerThrottlesItsFirstDelayOfGameTime) {
  Write("Audio/SFX/Gunshot_Pistol_Rifle_Sniper.wav", sf::test::SilentWav());
  Start();
  AudioManager& audio = *AudioManager::Instance();
  // Sources and clip put in place by hand, so nothing but the timer stands between a call and a sound.
  audio.audioSourceSFX = audio.object().Attach<sf::AudioSource>();
  audio.SFXClip.assign(16, nullptr);
  audio.SFXClip[static_cast<int>(SFX::GUN)] =
      runtime().assets().Load<sf::AudioClip>("Audio/SFX/Gunshot_Pistol_Rifle_Sniper");
  // The wait is measured from here, since a new manager's timer starts at zero and not at the full
  // delay.
  const double created = Now();
  ASSERT_TRUE(RunUntil(
      [&] {
        // Tried on each pass until a sound appears, so the first line in the trace marks the
        // moment the throttle opens.
        audio.PlaySFXDelay(SFX::GUN);
        return !Events("sound").empty();
      },
      120));
  const double first = Events("sound")[0]["time"];
  // The small allowance absorbs rounding in the summed frame times; the upper limit gives two
  // frames, because a call can land only on a frame.
  EXPECT_GE(first - created, 0.4 - 1e-3);
  EXPECT_LE(first - created, 0.4 + 2 * sf::Runtime::kHeadlessFrame);
}

TEST_F(AudioManagerTest, AtTimeScaleZeroTheThrottleStandsStillButPlainPlaysGoOn) {
  AudioManager& audio = Boot();
  audio.PlaySFXDelay(SFX::GUN);
  ASSERT_EQ(Sounds().size(), 1u);
  // At scale 0 frames go on but game time does not, so the throttle's timer stays where the first
  // shot left it.
  runtime().clock().SetTimeScale(0);
  for (int i = 0; i < 120; ++i) {  // two seconds of real time
    runtime().RunFrame();
    audio.PlaySFXDelay(SFX::GUN);
  }
  EXPECT_EQ(Sounds().size(), 1u);
  audio.PlaySFX(SFX::ACCEPT);
  EXPECT_EQ(Sounds().size(), 2u);
  runtime().clock().SetTimeScale(1);
  // With time moving again, 0.45 s are enough for the 0.4 s delay, and the third sound can start.
  RunSeconds(0.45);
  audio.PlaySFXDelay(SFX::GUN);
  EXPECT_EQ(Sounds().size(), 3u);
}

TEST_F(AudioManagerTest, PlainPlaysLeaveTheThrottleAlone) {
  AudioManager& audio = Boot();
  audio.PlaySFXDelay(SFX::GUN);
  RunSeconds(0.45);
  // If this plain play reset the timer, the throttled call right after it would be dropped and the
  // count would stop at 2.
  audio.PlaySFX(SFX::GUN);
  audio.PlaySFXDelay(SFX::GUN);
  EXPECT_EQ(Sounds().size(), 3u);
}

// --- gunfight loop ---

TEST_F(AudioManagerTest, GunfightStartsOnceLoopsAndStops) {
  AudioManager& audio = Boot();
  audio.PlayGunFight(true);
  runtime().RunFrames(10);
  // Callers may ask again while the fight goes on; the running loop is left alone, so the trace
  // keeps its single line.
  audio.PlayGunFight(true);
  auto sounds = Events("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["clip"], "Gunfight");
  EXPECT_EQ(sounds[0]["loop"], true);
  RunSeconds(2);  // far longer than the clip: it loops
  EXPECT_TRUE(audio.audioSourceGun->isPlaying());
  audio.PlayGunFight(false);
  EXPECT_FALSE(audio.audioSourceGun->isPlaying());
  // Stopping clears the loop flag too, not just the playing state.
  EXPECT_FALSE(audio.audioSourceGun->loop());
  audio.PlayGunFight(true);  // a stopped loop can start again
  EXPECT_EQ(Events("sound").size(), 2u);
}

TEST_F(AudioManagerTest, StoppingAGunfightThatNeverStartedIsHarmless) {
  AudioManager& audio = Boot();
  // The source exists after the boot but has not been started, so there is nothing to stop.
  audio.PlayGunFight(false);
  EXPECT_FALSE(audio.audioSourceGun->isPlaying());
  EXPECT_TRUE(Events("sound").empty());
}

// --- settings ---

TEST_F(AudioManagerTest, MuteSoundSilencesAllThreeSourcesAndStoresTheSetting) {
  AudioManager& audio = Boot();
  audio.PlayGunFight(true);
  // Mutes first and unmutes second, which leaves two stored values in a known order for the check
  // below.
  for (bool muted : {true, false}) {
    SCOPED_TRACE(muted ? "muted" : "unmuted");
    audio.MuteSound(muted);
    EXPECT_EQ(audio.audioSourceSFX->mute(), muted);
    EXPECT_EQ(audio.audioSourceGun->mute(), muted);
    EXPECT_EQ(audio.audioSourceBGM->mute(), muted);
    // The setting stores whether sound is on, the opposite of the argument: muting with true
    // stores false.
    EXPECT_EQ(GameManager::Instance()->Sound(), !muted);
    audio.PlaySFX(SFX::ACCEPT);
    // A muted source still starts its clips and writes a line; the mute state is what tells the
    // two apart.
    EXPECT_EQ(Events("sound").back()["muted"], muted);
  }

  auto writes = Events("profile");
  ASSERT_GE(writes.size(), 2u);
  // The last two profile writes are the two passes of the loop: false from muting, then true from
  // unmuting.
  EXPECT_EQ(writes[writes.size() - 2]["key"], "sound");
  EXPECT_EQ(writes[writes.size() - 2]["value"], false);
  EXPECT_EQ(writes.back()["value"], true);
}

TEST_F(AudioManagerTest, MuteBGMChangesOnlyTheStoredSetting) {
  AudioManager& audio = Boot();
  audio.MuteBGM(true);
  EXPECT_FALSE(GameManager::Instance()->BGM());
  EXPECT_TRUE(GameManager::Instance()->Sound());
  // The sources keep their state, so music that is already playing goes on sounding after this
  // call.
  for (auto* s : audio.object().GetAll<sf::AudioSource>()) EXPECT_FALSE(s->mute());
  audio.PlaySFX(SFX::ACCEPT);
  EXPECT_EQ(Events("sound").back()["muted"], false);
  audio.MuteBGM(false);
  EXPECT_TRUE(GameManager::Instance()->BGM());
}

TEST_F(AudioManagerTest, PlayBGMLoopsTheThemeOnTheMusicSourceAndTheSoundSettingMutesIt) {
  AudioManager& audio = Boot();
  audio.PlayBGM(BGM::THEME);
  ASSERT_EQ(Events("sound").size(), 1u);
  EXPECT_EQ(Events("sound")[0]["clip"], "Theme");
  EXPECT_EQ(Events("sound")[0]["loop"], true);
  EXPECT_TRUE(audio.audioSourceBGM->isPlaying());
  // The sound setting also covers the music source, and muting does not stop it, so the track has
  // moved on when it is heard again.
  audio.MuteSound(true);
  EXPECT_TRUE(audio.audioSourceBGM->mute());
  EXPECT_TRUE(audio.audioSourceBGM->isPlaying()) << "muted, it goes on in time";
  audio.MuteSound(false);
  EXPECT_FALSE(audio.audioSourceBGM->mute());
}

TEST_F(AudioManagerTest, PlayBGMWithTheMusicMissingPlaysNothingAndWarnsNothing) {
  AudioManager& audio = Boot({"Theme"});
  // Created after the boot, so the preload's message about the absent file is not counted; what
  // matters is that playing adds none.
  test::LogRecorder log;
  audio.PlayBGM(static_cast<BGM>(0));
  // Index 3 lies past the single music slot, while index 0 above is a slot that exists but is
  // empty.
  audio.PlayBGM(static_cast<BGM>(3));
  EXPECT_TRUE(Events("sound").empty());
  EXPECT_FALSE(audio.audioSourceBGM->isPlaying());
  EXPECT_EQ(log.Problems().size(), 0u);
}

TEST_F(AudioManagerTest, AManagerPlacedInAPrefabTakesItsDesignerSetDelay) {
  // The prefab has to be on disk before the runtime starts and spawns it by name.
  Write("Managers.prefab", R"({"components": [{"type": "AudioManager", "fields": {"shotDelay": 1.5}}]})");
  Start();
  auto* placed = runtime().assets().Spawn("Managers");
  ASSERT_NE(placed, nullptr);
  ASSERT_NE(placed->Get<AudioManager>(), nullptr);
  // The placed component becomes the shared instance, so code asking for the manager gets the one
  // with the prefab's delay and not a new one with the default.
  EXPECT_EQ(AudioManager::Instance(), placed->Get<AudioManager>());
  EXPECT_FLOAT_EQ(AudioManager::Instance()->shotDelay, 1.5f);
}

}  // namespace
}  // namespace squadfire
