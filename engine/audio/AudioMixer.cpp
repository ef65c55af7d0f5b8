/*
 * Turns a list of voices into interleaved float output. Start appends voices, and Mix advances
 * them one buffer at a time: MixVoice adds each into the zeroed buffer and reports whether it goes
 * on, then Limit scales and limits the finished sum. Voice positions and the limiter's gain carry
 * over between calls, so one buffer continues where the last one ended.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace sf {

// releasePerFrame_ is computed from sampleRate_, so sampleRate_ must stay declared before it in
// the class. At 48000 Hz the release spans 12000 frames, and each closes about 0.025 % of the gap.
AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      channels_(channels == 1 ? 1 : 2),
      // After kReleaseSeconds the gap to full gain is down to about 5 % (e^-3).
      releasePerFrame_(1.0f - std::exp(-3.0f / (kReleaseSeconds * static_cast<float>(sampleRate_)))) {}

void AudioMixer::Start(VoiceId voice, const VoiceStart& start) {
  // A clip rate of 0 would give a step of 0, and so a voice that never reaches its end.
  if (!start.clip || start.clip->frames() == 0 || start.clip->sampleRate <= 0) return;
  // A start on frame 0 is exempt from the copy limit.
  if (start.frame != 0) {
    // Only copies still in the list count, so one that was stopped or has ended frees its place.
    const auto copies = std::count_if(voices_.begin(), voices_.end(), [&](const Voice& v) {
      return v.startFrame == start.frame && v.clip == start.clip;
    });
    if (copies >= kMaxCopiesPerFrame) return;
  }
  Voice v;
  v.startFrame = start.frame;
  v.id = voice;
  v.clip = start.clip;
  // A 44100 Hz clip on a 48000 Hz output moves 0.91875 clip frames per output frame, which keeps
  // its pitch.
  v.step = static_cast<double>(start.clip->sampleRate) / sampleRate_;
  v.volume = start.volume;
  v.loop = start.loop;
  v.muted = start.muted;
  voices_.push_back(std::move(v));
}

void AudioMixer::Stop(VoiceId voice) {
  std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

void AudioMixer::Update(VoiceId voice, float volume, bool muted) {
  for (Voice& v : voices_) {
    if (v.id == voice) {
      v.volume = volume;
      v.muted = muted;
    }
  }
}

bool AudioMixer::IsPlaying(VoiceId voice) const {
  return std::any_of(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
}

bool AudioMixer::MixVoice(Voice& v, float* out, std::size_t frames) const {
  const AudioClip& clip = *v.clip;
  const std::size_t length = clip.frames();
  const float* samples = clip.samples.data();
  const std::size_t clipChannels = static_cast<std::size_t>(clip.channels);
  // Silent voices still move on, so unmuting resumes them where they would be.
  const float gain = (v.muted || muted_) ? 0.0f : v.volume;
  for (std::size_t f = 0; f < frames; ++f) {
    if (v.position >= static_cast<double>(length)) {
      if (!v.loop) return false;
      // Wrapping keeps the overshoot, so loops do not drift: in a 100-frame clip, position 100.4
      // becomes 0.4.
      v.position = std::fmod(v.position, static_cast<double>(length));
    }
    // The whole part picks the frame and the rest is the blend: position 10.25 takes 0.75 of frame
    // 10 and 0.25 of frame 11.
    const std::size_t i = static_cast<std::size_t>(v.position);
    const float frac = static_cast<float>(v.position - static_cast<double>(i));
    // The frame after the last is the first when looping, silence otherwise.
    const std::size_t next = i + 1 < length ? i + 1 : (v.loop ? 0 : i);
    const float nextWeight = (i + 1 < length || v.loop) ? frac : 0.0f;
    auto at = [&](std::size_t frame, std::size_t channel) { return samples[frame * clipChannels + channel]; };
    auto sample = [&](std::size_t channel) { return at(i, channel) * (1.0f - frac) + at(next, channel) * nextWeight; };
    float* frame = out + f * static_cast<std::size_t>(channels_);
    if (gain != 0.0f) {
      if (clipChannels == 1) {
        const float s = sample(0) * gain;
        for (int c = 0; c < channels_; ++c) frame[c] += s;
      } else if (channels_ == 2) {
        frame[0] += sample(0) * gain;
        frame[1] += sample(1) * gain;
      } else {
        // Averaging the two sides keeps the fold within the clip's own range: 0.8 and 0.4 give 0.6
        // before gain.
        frame[0] += 0.5f * (sample(0) + sample(1)) * gain;
      }
    }
    v.position += v.step;
  }
  // A voice that reaches its end exactly with the buffer is dropped now, not one Mix later, so
  // voiceCount and IsPlaying are right between calls.
  if (!v.loop && v.position >= static_cast<double>(length)) return false;
  return true;
}

void AudioMixer::Mix(float* out, std::size_t frames) {
  std::fill(out, out + frames * static_cast<std::size_t>(channels_), 0.0f);
  // The predicate does the mixing; erase_if calls it once per voice, and an ending voice has added
  // its last samples before it is removed.
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out, frames); });
  Limit(out, frames);
}

void AudioMixer::Limit(float* out, std::size_t frames) {
  const auto channels = static_cast<std::size_t>(channels_);
  for (std::size_t f = 0; f < frames; ++f) {
    float* frame = out + f * channels;
    float peak = 0;
    for (std::size_t c = 0; c < channels; ++c) {
      frame[c] *= kHeadroom;
      peak = std::max(peak, std::abs(frame[c]));
    }
    // Recover first, then clamp down to what this frame needs: the attack is instant, so no
    // sample ever passes the ceiling.
    limiterGain_ += (1.0f - limiterGain_) * releasePerFrame_;
    // One gain serves all channels of a frame, so the stereo balance holds. A peak of 2.0 sets the
    // gain to 0.445, which lands on 0.89.
    if (peak * limiterGain_ > kCeiling) limiterGain_ = kCeiling / peak;
    for (std::size_t c = 0; c < channels; ++c) {
      // The clamp only catches rounding and non-finite sums.
      const float s = frame[c] * limiterGain_;
      frame[c] = std::isfinite(s) ? std::clamp(s, -kCeiling, kCeiling) : 0.0f;
    }
  }
}

}  // namespace sf
