// Choosing the backend (null by default, SDL when asked, falling back when no device opens), the
// global mute, and clips loaded by asset path.
#include "engine/audio/AudioSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/assets/AssetStore.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Trace.h"
#include "engine/scene/SceneObject.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/LogRecorder.h"
#include "tests/support/SilentWav.h"
#include "tests/support/TempRuntimeOptions.h"

namespace sf {
namespace {

/// Sets SDL's audio driver for the length of a test.
struct AudioDriver {
  // Must be constructed before SDL opens its audio, because SDL reads the variable at that point.
  // The 1 makes setenv replace a value that is already there.
  explicit AudioDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }
  ~AudioDriver() { ::unsetenv("SDL_AUDIODRIVER"); }
};

TEST(AudioSystem, TheSettingAsksForTheSdlBackendWhichOpensOnTheDummyDriver) {
  AudioDriver driver("dummy");
  test::TempFolder folder{"sdl"};
  auto options = test::TempRuntimeOptions(folder);
  // Settings have to be in the options before the runtime is built, as the backend is chosen
  // during construction.
  options.settings["audio.backend"] = "sdl";
  Runtime runtime(options);
  ASSERT_STREQ(runtime.audio().backend().name(), "sdl");
  EXPECT_EQ(runtime.audio().nullBackend(), nullptr);
  const VoiceId voice = runtime.audio().Play({test::SilentClip("Beep", 0.05), 1.0f});
  EXPECT_TRUE(runtime.audio().IsPlaying(voice));
  // The cast is valid because the ASSERT on the backend's name has already ended the test for any
  // other backend.
  EXPECT_EQ(static_cast<SdlAudioBackend&>(runtime.audio().backend()).voiceCount(), 1u);
  runtime.audio().SetMuted(true);
  runtime.audio().Stop(voice);
  EXPECT_EQ(static_cast<SdlAudioBackend&>(runtime.audio().backend()).voiceCount(), 0u);
}

TEST(AudioSystem, WithNoDeviceTheSdlBackendFallsBackToTheNullBackend) {
  AudioDriver driver("no-such-driver");
  test::TempFolder folder{"nodevice"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  // Created after the runtime, so the warning it finds comes from the explicit UseSdlBackend call
  // and not from startup.
  test::LogRecorder log;
  EXPECT_FALSE(runtime.audio().UseSdlBackend());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "falling back to the null backend"));
  EXPECT_STREQ(runtime.audio().backend().name(), "null");
  // A false return still leaves a working backend: this sound reaches the null backend's record.
  runtime.audio().Play({test::SilentClip("Beep", 0.1), 1.0f});
  EXPECT_EQ(runtime.audio().nullBackend()->played().size(), 1u);
}

TEST(AudioSystem, AnUnknownBackendSettingIsAWarningAndTheNullBackend) {
  test::TempFolder folder{"unknown"};
  auto options = test::TempRuntimeOptions(folder);
  options.settings["audio.backend"] = "speakers";
  // Created before the runtime, because the warning is logged while the runtime is being
  // constructed.
  test::LogRecorder log;
  Runtime runtime(options);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown backend \"speakers\""));
  EXPECT_STREQ(runtime.audio().backend().name(), "null");
}

TEST(AudioSystem, TheGlobalMuteCarriesOverToANewBackendAndVoicesStop) {
  test::TempFolder folder{"switch"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  AudioSystem& audio = runtime.audio();
  audio.SetMuted(true);
  // A looping voice cannot run out by itself, so when it is gone below, the change of backend is
  // what ended it.
  const VoiceId voice = audio.Play({test::SilentClip("Loop", 1.0), 1.0f, /*loop=*/true});
  EXPECT_TRUE(audio.IsPlaying(voice));
  // Passing null installs a null backend. It reports the mute set earlier, so the audio system has
  // to hand its mute state to each backend it takes on.
  audio.SetBackend(nullptr);
  EXPECT_FALSE(audio.IsPlaying(voice)) << "voices do not survive a change of backend";
  ASSERT_NE(audio.nullBackend(), nullptr);
  EXPECT_TRUE(audio.nullBackend()->muted());
}

TEST(AudioSystem, PlayingNoClipIsAWarningAndNoVoice) {
  test::TempFolder folder{"noclip"};
  Runtime runtime(test::TempRuntimeOptions(folder));
  test::LogRecorder log;
  // 0 is the id that means no voice was started.
  EXPECT_EQ(runtime.audio().Play({nullptr, 1.0f}), 0u);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no clip"));
  EXPECT_TRUE(runtime.audio().nullBackend()->played().empty());
}

// Writes a mono 8-bit WAV with four data bytes; at one byte per frame, that makes the four frames
// expected later. The stream closes on return, so the file is complete before a runtime loads it.
void WriteAccept(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "Audio/SFX");
  const auto wav = test::Riff({test::FormatChunk(1, 1, 8000, 8), test::Chunk("data", {128, 255, 0, 128})});
  std::ofstream out(root / "Audio/SFX/Accept.wav", std::ios::binary);
  out.write(reinterpret_cast<const char*>(wav.data()), static_cast<std::streamsize>(wav.size()));
}

TEST(AudioLoaders, ClipsLoadByAssetPath) {
  test::TempFolder folder{"loaders"};
  auto options = test::TempRuntimeOptions(folder);
  WriteAccept(options.assetRoot);
  Runtime runtime(options);  // the audio system registers the loader
  // Asset paths are relative to the asset root and leave out the extension. The clip keeps the
  // whole path, and its name is the last part.
  auto clip = runtime.assets().Load<AudioClip>("Audio/SFX/Accept");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "Accept");
  EXPECT_EQ(clip->path, "Audio/SFX/Accept");
  EXPECT_EQ(clip->frames(), 4u);
  // Recording starts after the successful load, so the count covers just the missing clip.
  test::LogRecorder log;
  EXPECT_EQ(runtime.assets().Load<AudioClip>("Audio/SFX/Missing"), nullptr);
  EXPECT_GE(log.Count(LogLevel::Warning), 1);
}

TEST(AudioLoaders, APrefabSetsTheSourcesFieldsAndPlaysItWhenShown) {
  test::TempFolder folder{"prefab"};
  auto options = test::TempRuntimeOptions(folder);
  WriteAccept(options.assetRoot);
  std::filesystem::create_directories(options.assetRoot / "Prefabs");
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // prefab before Spawn reads it.
  std::ofstream(options.assetRoot / "Prefabs/Jingle.prefab") << R"({"components": [
      {"type": "AudioSource", "fields": {"clip": {"asset": "Audio/SFX/Accept"}, "volume": 0.5, "loop": true,
                                         "mute": true, "playOnShown": true}}]})";
  Runtime runtime(options);
  SceneObject* jingle = runtime.assets().Spawn("Prefabs/Jingle");
  ASSERT_NE(jingle, nullptr);
  auto* source = jingle->Get<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->isPlaying());
  const auto& played = runtime.audio().nullBackend()->played();
  // One start that already carries the volume, loop and mute values shows that playOnShown acts
  // after the fields are set. If it acted while they were being read, the sound could begin with
  // defaults.
  ASSERT_EQ(played.size(), 1u);
  EXPECT_EQ(played[0].clip, "Accept");
  EXPECT_FLOAT_EQ(played[0].volume, 0.5f);
  EXPECT_TRUE(played[0].loop);
  EXPECT_TRUE(played[0].muted);
  EXPECT_EQ(runtime.trace().Events("sound").size(), 1u);
}

}  // namespace
}  // namespace sf
