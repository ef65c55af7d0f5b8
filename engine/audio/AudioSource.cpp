/*
 * Plays through the AudioSystem and keeps only the voice ids it gets back. main_ is 0 when no main
 * voice is held, and oneShots_ stores each one-shot's scale beside its id, so that a later volume
 * or mute change can be passed on correctly. Frame drops the ids of voices that are over by the
 * system's clock. Without a runtime the setters still store their values, but nothing plays.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

void AudioSource::Describe(ComponentType& type) {
  AddField(type, "clip", &AudioSource::clip_);
  AddField(type, "volume", &AudioSource::volume_);
  AddField(type, "loop", &AudioSource::loop_);
  AddField(type, "mute", &AudioSource::mute_);
  AddField(type, "playOnShown", &AudioSource::playOnShown_);
}

AudioSystem* AudioSource::Audio() const {
  // A bare scene (some tests) has no runtime and so nothing to play through.
  return scene().hasRuntime() ? &runtime().audio() : nullptr;
}

// A source that is not live is refused with a warning; a missing runtime is refused silently.
bool AudioSource::CanPlay(const char* call) const {
  if (!Live()) {
    Log::Warning(std::string(call) + ": the audio source on \"" + object().name() + "\" is not live");
    return false;
  }
  return Audio() != nullptr;
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // clamp lets NaN through because its comparisons are false, so NaN is turned into 0 here.
  if (std::isnan(volume_)) volume_ = 0;
  if (AudioSystem* audio = Audio()) {
    if (main_) audio->UpdateVoice(main_, volume_, mute_);
    // The one-shot's own scale is applied again: volume 0.5 with scale 0.4 gives a gain of 0.2.
    for (const OneShot& s : oneShots_) audio->UpdateVoice(s.voice, volume_ * s.scale, mute_);
  }
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  SetVolume(volume_);  // passes the mute on to what plays
}

void AudioSource::Play() {
  if (!clip_) {
    Log::Warning("Play: the audio source on \"" + object().name() + "\" has no clip");
    return;
  }
  if (!CanPlay("Play")) return;
  AudioSystem& audio = *Audio();
  // The old voice must stop before its id is overwritten, or a looping one would go on with
  // nothing left to stop it.
  if (main_) audio.Stop(main_);
  main_ = audio.Play({clip_, volume_, loop_, /*oneShot=*/false, mute_});
}

void AudioSource::Stop() {
  AudioSystem* audio = Audio();
  if (!audio) return;
  if (main_) audio->Stop(std::exchange(main_, 0));
  for (const OneShot& s : oneShots_) audio->Stop(s.voice);
  oneShots_.clear();
}

void AudioSource::PlayOver(std::shared_ptr<const AudioClip> clip, float volumeScale) {
  if (!clip) {
    Log::Warning("PlayOver: no clip for the audio source on \"" + object().name() + "\"");
    return;
  }
  if (!CanPlay("PlayOver")) return;
  // NaN fails this comparison too and becomes 0; scales above 1 are kept.
  const float scale = volumeScale > 0 ? volumeScale : 0.0f;
  const VoiceId voice = Audio()->Play({std::move(clip), volume_ * scale, /*loop=*/false, /*oneShot=*/true, mute_});
  if (voice) oneShots_.push_back({voice, scale});
}

bool AudioSource::isPlaying() const {
  const AudioSystem* audio = Audio();
  return audio && main_ && audio->IsPlaying(main_);
}

std::size_t AudioSource::oversPlaying() const {
  const AudioSystem* audio = Audio();
  if (!audio) return 0;
  return static_cast<std::size_t>(
      std::count_if(oneShots_.begin(), oneShots_.end(), [&](const OneShot& s) { return audio->IsPlaying(s.voice); }));
}

void AudioSource::Shown() {
  // Checking the clip here avoids Play's warning for a source that has none.
  if (playOnShown_ && clip_) Play();
}

void AudioSource::Frame() {
  AudioSystem* audio = Audio();
  if (!audio) return;
  // This ends the due voices of every source, not only this one's.
  audio->StopFinished();
  std::erase_if(oneShots_, [&](const OneShot& s) { return !audio->IsPlaying(s.voice); });
  if (main_ && !audio->IsPlaying(main_)) main_ = 0;
}

}  // namespace sf
