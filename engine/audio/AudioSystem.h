// AudioSystem (runtime().audio()): the engine's sound output. It starts and stops voices on a
// backend, keeps the global mute, and writes one trace line per sound started:
//   {"event":"sound","clip":NAME,"loop":BOOL,"muted":BOOL}
// where "muted" is true when the sound starts silent (its source muted or everything muted).
//
// Backends: the null backend (the default; it records what plays, see NullAudioBackend.h) or an
// SDL device (UseSdlBackend(), or the runtime setting "audio.backend" = "sdl"), falling back to
// the null backend with a warning when no device opens.
//
// Time: sounds play in real time at their recorded pitch, whatever the time scale. A voice that
// does not loop counts as playing until the clock's real time has advanced by its clip's length
// since it started (headless runs: virtual real time, 1/60 s per frame), then it is stopped on the
// backend. A looping voice plays until stopped. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"

namespace sf {

class Runtime;
class NullAudioBackend;

class AudioSystem {
 public:
  /// Chooses the backend from the setting "audio.backend" ("null", the default, or "sdl") and
  /// registers the clip loader with the runtime's asset store (made before this system) and the
  /// AudioSource component type with the prefab loader.
  explicit AudioSystem(Runtime& runtime);
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  /// Switches to an SDL audio device. When none opens: a warning, the null backend stays, false.
  bool UseSdlBackend();
  /// Replaces the backend (null: a new null backend). Every playing voice is stopped first.
  void SetBackend(std::unique_ptr<AudioBackend> backend);
  /// The backend in use.
  AudioBackend& backend() { return *backend_; }
  /// The null backend's record when it is the backend in use; nullptr otherwise.
  NullAudioBackend* nullBackend() { return null_; }

  /// Silences every voice, present and future (they go on in time), or lets them be heard again.
  void SetMuted(bool muted);
  bool muted() const { return muted_; }

  /// Starts a sound and writes its trace line. A null clip: a warning and 0.
  VoiceId Play(VoiceStart start);
  /// Stops a voice; finished or unknown voices are ignored.
  void Stop(VoiceId voice);
  /// Changes a playing voice's gain and its source's mute.
  void UpdateVoice(VoiceId voice, float volume, bool muted);
  /// Whether `voice` is still playing by the clock.
  bool IsPlaying(VoiceId voice) const;
  /// Voices playing by the clock.
  std::size_t playingCount() const;
  /// Stops the voices whose time is up (Play and the audio sources' frames call it).
  void StopFinished();

 private:
  struct Voice {
    double end = 0;  // real time it ends (infinity when looping)
  };
  double Now() const;

  Runtime& runtime_;
  std::unique_ptr<AudioBackend> backend_;
  NullAudioBackend* null_ = nullptr;  // backend_ when it is the null backend
  std::map<VoiceId, Voice> voices_;
  double nextEnd_;  // earliest end among voices_, so StopFinished is cheap when nothing is due
  VoiceId lastVoice_ = 0;
  bool muted_ = false;
};

}  // namespace sf
