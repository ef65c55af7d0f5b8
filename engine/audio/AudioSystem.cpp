/*
 * Hands out voice ids, forwards starts, stops and changes to the current backend, and decides from
 * the runtime's real time when a voice is over; the backend is not asked. voices_ maps each id to
 * its end time. nextEnd_ is never later than the earliest of these, which lets StopFinished return
 * at once when nothing is due.
 */
#include "engine/audio/AudioSystem.h"

#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioComponents.h"
#include "engine/audio/AudioLoaders.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace sf {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();
}  // namespace

AudioSystem::AudioSystem(Runtime& runtime) : runtime_(runtime), nextEnd_(kForever) {
  // The null backend goes in first, so backend_ is set whatever the setting says or the device
  // does.
  SetBackend(nullptr);
  RegisterAudioLoaders(runtime_.assets());
  RegisterAudioComponents();
  const auto& settings = runtime_.options().settings;
  auto it = settings.find("audio.backend");
  if (it == settings.end() || it->second == "null") return;
  if (it->second == "sdl") {
    UseSdlBackend();
  } else {
    Log::Warning("audio: unknown backend \"" + it->second + "\" in audio.backend; using the null backend");
  }
}

AudioSystem::~AudioSystem() = default;

double AudioSystem::Now() const { return runtime_.clock().realTime(); }

bool AudioSystem::UseSdlBackend() {
  auto sdl = SdlAudioBackend::Open();
  if (!sdl) {
    Log::Warning("audio: falling back to the null backend");
    // A null backend already in use stays, and its record with it; any other backend is replaced.
    if (!null_) SetBackend(nullptr);
    return false;
  }
  SetBackend(std::move(sdl));
  return true;
}

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
  if (backend_) {
    for (auto& [id, voice] : voices_) backend_->StopVoice(id);
  }
  // Ids held by sources now count as finished. lastVoice_ is not reset, so an old id cannot match
  // a later voice.
  voices_.clear();
  nextEnd_ = kForever;
  if (!backend) {
    auto fresh = std::make_unique<NullAudioBackend>(&runtime_.clock());
    null_ = fresh.get();
    backend = std::move(fresh);
  } else {
    null_ = dynamic_cast<NullAudioBackend*>(backend.get());
  }
  backend_ = std::move(backend);
  // The global mute lives here and has to be handed to each new backend.
  backend_->SetMuted(muted_);
}

void AudioSystem::SetMuted(bool muted) {
  muted_ = muted;
  backend_->SetMuted(muted);
}

VoiceId AudioSystem::Play(VoiceStart start) {
  if (!start.clip) {
    Log::Warning("audio: asked to play no clip");
    return 0;
  }
  StopFinished();
  // Counting starts at 1, which leaves 0 free to mean no voice.
  const VoiceId id = ++lastVoice_;
  // A clip of 22050 frames at 44100 Hz started at 10.0 s ends at 10.5 s.
  const double end = start.loop ? kForever : Now() + start.clip->length();
  voices_[id] = Voice{end};
  nextEnd_ = std::min(nextEnd_, end);
  // The mixer uses this frame number to limit copies of one clip started together.
  start.frame = runtime_.clock().frame();
  backend_->StartVoice(id, start);
  runtime_.trace().Write("sound", {{"clip", start.clip->name}, {"loop", start.loop}, {"muted", start.muted || muted_}});
  return id;
}

void AudioSystem::Stop(VoiceId voice) {
  // nextEnd_ is left alone: it may now be too early, which costs one extra scan in StopFinished
  // but misses nothing.
  if (voices_.erase(voice) == 0) return;
  backend_->StopVoice(voice);
}

void AudioSystem::UpdateVoice(VoiceId voice, float volume, bool muted) {
  if (voices_.count(voice)) backend_->UpdateVoice(voice, volume, muted);
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
  auto it = voices_.find(voice);
  // A voice past its end reads as not playing even while StopFinished has yet to remove it.
  return it != voices_.end() && Now() < it->second.end;
}

std::size_t AudioSystem::playingCount() const {
  const double now = Now();
  std::size_t n = 0;
  for (auto& [id, voice] : voices_) n += now < voice.end;
  return n;
}

void AudioSystem::StopFinished() {
  const double now = Now();
  if (now < nextEnd_) return;
  nextEnd_ = kForever;
  for (auto it = voices_.begin(); it != voices_.end();) {
    if (now >= it->second.end) {
      backend_->StopVoice(it->first);
      it = voices_.erase(it);
    } else {
      // The earliest end is rebuilt from the voices that remain.
      nextEnd_ = std::min(nextEnd_, it->second.end);
      ++it;
    }
  }
}

}  // namespace sf
