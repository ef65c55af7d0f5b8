// Audio sources driven by the main loop, heard through the null backend: main clip and one-shots,
// loop and stop, mute, play on shown, and the trace lines.
#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SilentWav.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

// Runs sources in a headless runtime and checks them in three places: the source's own state, the
// null backend's record and the "sound" trace events. Each test gets a fresh runtime, one object
// with one source, and silent clips of different lengths so that endings can be timed. Play starts
// the main voice and PlayOver adds one-shots beside it; played() keeps a history of starts, while
// active() holds what still sounds. Member order matters: the runtime needs the folder, and the
// object and source come from the runtime.
struct AudioFixture : ::testing::Test {
  test::TempFolder folder{"source"};
  Runtime runtime{test::TempRuntimeOptions(folder)};
  SceneObject& object = runtime.scene().CreateObject("speaker");
  AudioSource* source = object.Attach<AudioSource>();
  std::shared_ptr<const AudioClip> beep = test::SilentClip("Beep", 0.5);
  std::shared_ptr<const AudioClip> coin = test::SilentClip("Coin", 0.2);
  std::shared_ptr<const AudioClip> music = test::SilentClip("Music", 1.0);

  // Dereferences nullBackend(), so it can be used only while the null backend is the active one.
  NullAudioBackend& record() { return *runtime.audio().nullBackend(); }
  // Turns seconds into frames at 60 a second. Rounding keeps a product that lands just under a
  // whole number from losing a frame: 0.45 gives 27 frames.
  void RunSeconds(double seconds) { runtime.RunFrames(static_cast<int>(std::lround(seconds * 60))); }
};

TEST_F(AudioFixture, TheNullBackendIsTheHeadlessDefault) {
  EXPECT_STREQ(runtime.audio().backend().name(), "null");
  ASSERT_NE(runtime.audio().nullBackend(), nullptr);
}

TEST_F(AudioFixture, EachPlayWritesOneSoundTraceLineAndIsRecorded) {
  runtime.RunFrame();
  source->SetClip(beep);
  source->SetVolume(0.8f);
  source->Play();
  // The expected volume is 0.8 * 0.5 = 0.4. The trace and the backend are both expected to list
  // the two sounds in call order, so index 0 is the main clip.
  source->PlayOver(coin, 0.5f);
  const auto lines = runtime.trace().Events("sound");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["clip"], "Beep");
  EXPECT_EQ(lines[0]["loop"], false);
  EXPECT_EQ(lines[0]["muted"], false);
  EXPECT_EQ(lines[0]["frame"], 1);
  EXPECT_EQ(lines[1]["clip"], "Coin");

  ASSERT_EQ(record().played().size(), 2u);
  const PlayedSound& main = record().played()[0];
  EXPECT_EQ(main.clip, "Beep");
  EXPECT_FALSE(main.oneShot);
  EXPECT_FLOAT_EQ(main.volume, 0.8f);
  EXPECT_NEAR(main.realTime, Runtime::kHeadlessFrame, 1e-9);
  const PlayedSound& shot = record().played()[1];
  EXPECT_TRUE(shot.oneShot);
  EXPECT_FLOAT_EQ(shot.volume, 0.4f) << "a one-shot plays at the source's volume times its scale";
}

TEST_F(AudioFixture, AClipThatDoesNotLoopStopsAfterItsLengthInRealTime) {
  source->SetClip(beep);
  source->Play();
  runtime.clock().SetTimeScale(0);  // sounds keep real time, whatever the game's time does
  RunSeconds(0.45);
  EXPECT_TRUE(source->isPlaying());
  // 27 + 6 frames come to about 0.55 s, just past the 0.5 s clip; the check before it was made at
  // 0.45 s.
  RunSeconds(0.1);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(record().active().empty()) << "the finished voice is stopped on the backend";
}

TEST_F(AudioFixture, ALoopPlaysUntilStopped) {
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  // Three times the clip's 1.0 s length, so a source that ignored the loop flag would have ended
  // by now.
  RunSeconds(3.0);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(runtime.trace().Events("sound")[0]["loop"], true);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(record().active().empty());
}

TEST_F(AudioFixture, PlayRestartsTheMainClipWithoutCuttingOneShots) {
  source->SetClip(music);
  source->Play();
  source->PlayOver(coin);
  source->PlayOver(coin);
  EXPECT_EQ(source->oversPlaying(), 2u) << "one-shots overlap";
  // Stops halfway through the 0.2 s coins, so they are still sounding when the main clip restarts.
  RunSeconds(0.1);
  source->Play();
  EXPECT_EQ(source->oversPlaying(), 2u) << "a later Play does not stop them";
  EXPECT_EQ(record().active().size(), 3u) << "the old main voice went, the new one and the two shots play";
  // The coins are now about 0.25 s old and over, while the restarted music is 0.15 s into its 1.0
  // s.
  RunSeconds(0.15);
  EXPECT_EQ(source->oversPlaying(), 0u) << "each one-shot ends after its own length";
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, StopSilencesTheMainClipAndItsOneShots) {
  source->SetClip(music);
  source->Play();
  source->PlayOver(beep);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->oversPlaying(), 0u);
  EXPECT_TRUE(record().active().empty());
}

TEST_F(AudioFixture, MuteIsRecordedAndReachesWhatPlays) {
  source->SetClip(music);
  source->SetMute(true);
  source->Play();
  EXPECT_TRUE(record().played()[0].muted);
  EXPECT_EQ(runtime.trace().Events("sound")[0]["muted"], true);
  source->SetMute(false);
  // begin() is the music voice because nothing else has been started; the map must not be empty
  // here.
  EXPECT_FALSE(record().active().begin()->second.muted) << "unmuting reaches the playing voice";
  EXPECT_TRUE(source->isPlaying()) << "a muted sound still plays in time";

  // The source itself is unmuted by now, so the muted flag on the coin can come only from the
  // global mute.
  runtime.audio().SetMuted(true);
  source->PlayOver(coin);
  EXPECT_TRUE(record().muted());
  EXPECT_TRUE(record().played()[1].muted) << "the global mute silences new sounds";
  EXPECT_EQ(runtime.trace().Events("sound")[1]["muted"], true);
}

TEST_F(AudioFixture, PlayOnShownPlaysEachTimeTheSourceBecomesLiveAndHidingStopsIt) {
  SceneObject& other = runtime.scene().CreateObject("jingle");
  // Hidden before the source is attached, so that turning on play-on-shown below has no live
  // source to start.
  other.SetShown(false);
  auto* jingle = other.Attach<AudioSource>();
  jingle->SetClip(music);
  jingle->SetLoop(true);
  jingle->SetPlayOnShown(true);
  EXPECT_FALSE(jingle->isPlaying());
  other.SetShown(true);
  EXPECT_TRUE(jingle->isPlaying());
  other.SetShown(false);
  EXPECT_FALSE(jingle->isPlaying());
  EXPECT_TRUE(record().active().empty());
  other.SetShown(true);
  EXPECT_TRUE(jingle->isPlaying());
  // One start for each of the two times it was shown. Hiding stopped the first voice but did not
  // take it out of the count.
  EXPECT_EQ(record().PlayCount("Music"), 2u);
  jingle->SetEnabled(false);
  EXPECT_FALSE(jingle->isPlaying()) << "switching the source off silences it too";
}

TEST_F(AudioFixture, AHiddenSourceOrAMissingClipIsAWarningAndNothing) {
  test::LogRecorder log;
  source->Play();
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "has no clip"));
  source->PlayOver(nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "PlayOver: no clip"));
  // The clip is set next, which rules out the missing clip as the cause and leaves being hidden as
  // the reason nothing plays.
  object.SetShown(false);
  source->SetClip(beep);
  source->Play();
  source->PlayOver(coin);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "is not live"));
  EXPECT_TRUE(record().played().empty());
  EXPECT_TRUE(runtime.trace().Events("sound").empty());
}

TEST_F(AudioFixture, DestroyingTheObjectStopsItsSounds) {
  source->SetClip(music);
  source->SetLoop(true);
  source->Play();
  source->PlayOver(beep);
  runtime.scene().Destroy(&object);
  // The checks wait one frame, far less than the 0.5 s one-shot, so neither sound can have ended
  // by itself. They ask the backend and the audio system, since source must not be used after its
  // object is destroyed.
  runtime.RunFrame();
  EXPECT_TRUE(record().active().empty());
  EXPECT_EQ(runtime.audio().playingCount(), 0u);
}

}  // namespace
}  // namespace sf
