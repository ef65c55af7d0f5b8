#include "engine/audio/NullAudioBackend.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Clock.h"

namespace sf {

void NullAudioBackend::StartVoice(VoiceId voice, const VoiceStart& start) {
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
  sound.muted = start.muted;
  active_[voice] = std::move(sound);
}

void NullAudioBackend::UpdateVoice(VoiceId voice, float volume, bool muted) {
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
