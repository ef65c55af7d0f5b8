/*
 * Records each start twice: in played_, a bounded history, and in active_, which follows later
 * updates until the voice stops. With mixing on, each change first mixes up to the present under
 * the old state, so it takes effect at its own clock time.
 */
#include "engine/audio/NullAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace sf {

void NullAudioBackend::EnableMixing(int sampleRate) {
  if (!clock_) return;
  mixRate_ = sampleRate > 0 ? sampleRate : 48000;
  mixer_ = std::make_unique<AudioMixer>(mixRate_, 2);
  mixer_->SetMuted(muted_);
  mixedUntil_ = clock_->realTime();
}

void NullAudioBackend::MixUntilNow() {
  // A mixer exists only if there is a clock, so clock_ can be used below without a check.
  if (!mixer_) return;
  const double now = clock_->realTime();
  const auto frames = static_cast<std::size_t>((now - mixedUntil_) * mixRate_);
  if (frames == 0) return;
  mixBuffer_.resize(frames * 2);
  mixer_->Mix(mixBuffer_.data(), frames);
  // Time advances by whole frames mixed, not to now, so the remainder is not lost: 1/60 s at 8000
  // Hz is 133.3 frames, of which 133 are mixed and the rest waits.
  mixedUntil_ += static_cast<double>(frames) / mixRate_;
  for (std::size_t f = 0; f < frames; ++f) {
    const float peak = std::max(std::abs(mixBuffer_[2 * f]), std::abs(mixBuffer_[2 * f + 1]));
    mixPeak_ = std::max(mixPeak_, peak);
    audibleFrames_ += peak > 0;
  }
  mixedFrames_ += frames;
}

void NullAudioBackend::StopVoice(VoiceId voice) {
  MixUntilNow();
  active_.erase(voice);
  if (mixer_) mixer_->Stop(voice);
}

void NullAudioBackend::SetMuted(bool muted) {
  MixUntilNow();
  muted_ = muted;
  if (mixer_) mixer_->SetMuted(muted);
}

void NullAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
  MixUntilNow();
  if (mixer_) mixer_->Start(voice, start);
  PlayedSound sound;
  sound.voice = voice;
  sound.clip = start.clip ? start.clip->name : std::string();
  sound.oneShot = start.oneShot;
  sound.loop = start.loop;
  sound.volume = start.volume;
  sound.muted = start.muted || muted_;
  if (clock_) {
    sound.realTime = clock_->realTime();
    sound.time = clock_->time();
    sound.frame = clock_->frame();
  }
  if (played_.size() == kKeptSounds) played_.pop_front();
  played_.push_back(sound);
  // The history entry, already copied, keeps the combined mute; the active entry holds only the
  // source's own, as UpdateVoice does.
  sound.muted = start.muted;
  active_[voice] = std::move(sound);
}

void NullAudioBackend::UpdateVoice(VoiceId voice, float volume, bool muted) {
  MixUntilNow();
  if (mixer_) mixer_->Update(voice, volume, muted);
  auto it = active_.find(voice);
  if (it == active_.end()) return;
  it->second.volume = volume;
  it->second.muted = muted;
}

std::size_t NullAudioBackend::PlayCount(const std::string& clip) const {
  std::size_t n = 0;
  for (const PlayedSound& s : played_) n += s.clip == clip;
  return n;
}

}  // namespace sf
