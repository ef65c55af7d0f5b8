// The device mixer: channel layouts, gain and mute, looping, ending, resampling, headroom, the
// limiter and the cap on copies of one clip started on one frame.
#include "engine/audio/AudioMixer.h"

#include <gmock/gmock.h>

#include "engine/audio/AudioClip.h"

namespace sf {
namespace {

std::shared_ptr<const AudioClip> Clip(std::vector<float> samples, int rate = 1000, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "clip";
  clip->samples = std::move(samples);
  clip->sampleRate = rate;
  clip->channels = channels;
  return clip;
}

std::vector<float> Mix(AudioMixer& mixer, std::size_t frames, int channels) {
  std::vector<float> out(frames * static_cast<std::size_t>(channels), 99.0f);
  mixer.Mix(out.data(), frames);
  return out;
}

MATCHER_P(FloatsNear, expected, "") {
  if (arg.size() != expected.size()) return false;
  for (std::size_t i = 0; i < arg.size(); ++i) {
    if (std::abs(arg[i] - expected[i]) > 1e-5f) return false;
  }
  return true;
}

using Floats = std::vector<float>;

// What the voices add up to, as the output carries it (scaled by the mix's headroom).
Floats Out(Floats sum) {
  for (float& v : sum) v *= AudioMixer::kHeadroom;
  return sum;
}

float Peak(const Floats& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::abs(s));
  return peak;
}

TEST(AudioMixer, AMonoClipReachesBothChannelsAndEndsAtItsLastFrame) {
  AudioMixer mixer(1000, 2);
  mixer.Start(1, {Clip({0.5f, -0.5f, 0.25f}), 1.0f});
  EXPECT_THAT(Mix(mixer, 4, 2), FloatsNear(Out(Floats{0.5f, 0.5f, -0.5f, -0.5f, 0.25f, 0.25f, 0, 0})));
  EXPECT_FALSE(mixer.IsPlaying(1));
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, StereoKeepsItsChannelsAndFoldsToMono) {
  AudioMixer stereo(1000, 2);
  stereo.Start(1, {Clip({0.2f, 0.6f}, 1000, 2), 1.0f});
  EXPECT_THAT(Mix(stereo, 1, 2), FloatsNear(Out(Floats{0.2f, 0.6f})));
  AudioMixer mono(1000, 1);
  mono.Start(1, {Clip({0.2f, 0.6f}, 1000, 2), 1.0f});
  EXPECT_THAT(Mix(mono, 1, 1), FloatsNear(Out(Floats{0.4f})));
}

TEST(AudioMixer, ALoopingVoiceWrapsUntilStopped) {
  AudioMixer mixer(1000, 1);
  mixer.Start(7, {Clip({1.0f, 0.0f}), 1.0f, /*loop=*/true});
  EXPECT_THAT(Mix(mixer, 5, 1), FloatsNear(Out(Floats{1, 0, 1, 0, 1})));
  EXPECT_TRUE(mixer.IsPlaying(7));
  mixer.Stop(7);
  EXPECT_THAT(Mix(mixer, 2, 1), FloatsNear(Out(Floats{0, 0})));
}

TEST(AudioMixer, MutedVoicesGoOnInTimeSilently) {
  AudioMixer mixer(1000, 1);
  mixer.Start(1, {Clip({0.1f, 0.2f, 0.3f, 0.4f}), 0.5f, false, false, /*muted=*/true});
  EXPECT_THAT(Mix(mixer, 2, 1), FloatsNear(Out(Floats{0, 0})));
  mixer.Update(1, 1.0f, false);
  EXPECT_THAT(Mix(mixer, 2, 1), FloatsNear(Out(Floats{0.3f, 0.4f}))) << "resumes where it would be, at the new gain";
}

TEST(AudioMixer, TheGlobalMuteSilencesEveryVoice) {
  AudioMixer mixer(1000, 1);
  mixer.Start(1, {Clip({0.5f, 0.5f, 0.5f}), 1.0f});
  mixer.Start(2, {Clip({0.25f, 0.25f, 0.25f}), 1.0f});
  mixer.SetMuted(true);
  EXPECT_THAT(Mix(mixer, 1, 1), FloatsNear(Out(Floats{0})));
  mixer.SetMuted(false);
  EXPECT_THAT(Mix(mixer, 1, 1), FloatsNear(Out(Floats{0.75f})));
}

TEST(AudioMixer, AClipAtAnotherRateIsResampled) {
  AudioMixer mixer(1000, 1);
  mixer.Start(1, {Clip({0.0f, 1.0f}, 500), 1.0f});
  EXPECT_THAT(Mix(mixer, 5, 1), FloatsNear(Out(Floats{0.0f, 0.5f, 1.0f, 0.5f, 0.0f}))) << "halfway samples interpolate";
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

TEST(AudioMixer, TwoFullScaleSoundsFitUnderTheHeadroom) {
  AudioMixer mixer(1000, 1);
  mixer.Start(1, {Clip({0.8f, -0.8f}), 1.0f});
  mixer.Start(2, {Clip({0.8f, -0.8f}), 1.0f});
  const Floats out = Mix(mixer, 2, 1);
  EXPECT_LE(Peak(out), AudioMixer::kCeiling);
  EXPECT_GT(Peak(out), 0.75f) << "a loud pair is turned down, not silenced";
}

TEST(AudioMixer, ThePileUpOfAWinIsLimitedBelowFullScaleAndTheGainComesBack) {
  AudioMixer mixer(1000, 2);
  std::vector<float> loud(200, 1.0f);
  // Explosion, cheer, finish, coin and the music on one frame: five voices at full scale.
  for (VoiceId v = 1; v <= 5; ++v) mixer.Start(v, {Clip(loud), 1.0f});
  const Floats during = Mix(mixer, 200, 2);
  EXPECT_LE(Peak(during), AudioMixer::kCeiling);
  EXPECT_LT(mixer.limiterGain(), 0.5f);
  // Silence for a while, then one quiet sound: it comes through at (nearly) its own level.
  Mix(mixer, 1000, 2);
  mixer.Start(9, {Clip({0.2f}), 1.0f});
  EXPECT_NEAR(Mix(mixer, 1, 2)[0], 0.2f * AudioMixer::kHeadroom, 0.01f);
}

TEST(AudioMixer, CopiesOfOneClipStartedOnOneFrameAreCapped) {
  const int cap = AudioMixer::kMaxCopiesPerFrame;
  struct Case {
    std::uint64_t laterFrame;  // the frame of four more starts of the same clip
    int heard;                 // voices that reach the output, the other clip's included
  };
  for (const Case& c : {Case{7, cap + 1}, Case{8, cap + cap + 1}}) {
    AudioMixer mixer(1000, 1);
    auto clip = Clip({0.1f, 0.1f});
    auto other = Clip({0.1f, 0.1f});
    VoiceId id = 0;
    // Eleven copies on frame 7 (a squad hit at once) are heard as the cap; copies on another
    // frame count afresh, and another clip is never held back by this one.
    for (int i = 0; i < 11; ++i) mixer.Start(++id, {clip, 1.0f, false, false, false, 7});
    for (int i = 0; i < 4; ++i) mixer.Start(++id, {clip, 1.0f, false, false, false, c.laterFrame});
    mixer.Start(++id, {other, 1.0f, false, false, false, 7});
    EXPECT_EQ(mixer.voiceCount(), static_cast<std::size_t>(c.heard)) << "later frame " << c.laterFrame;
    EXPECT_NEAR(Mix(mixer, 1, 1)[0], 0.1f * static_cast<float>(c.heard) * AudioMixer::kHeadroom, 1e-5f);
  }
}

TEST(AudioMixer, EmptyClipsAreIgnored) {
  AudioMixer mixer(1000, 2);
  mixer.Start(1, {Clip({}), 1.0f});
  mixer.Start(2, {nullptr, 1.0f});
  EXPECT_EQ(mixer.voiceCount(), 0u);
}

}  // namespace
}  // namespace sf
