// AudioMixer: adds the active voices into an output buffer of float samples, resampling each clip
// to the output rate (linear interpolation) and spreading mono to every output channel or folding
// stereo to mono. A voice that does not loop ends at its clip's last frame and is dropped; a muted
// voice (or everything, under the global mute) goes on in time but adds nothing. The sum is
// clamped to [-1, 1].
//
// Not thread-safe: the owner locks around every call (SdlAudioBackend locks the device).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sf {

class AudioMixer {
 public:
  /// Mixes for an output of `sampleRate` frames per second and `channels` (1 or 2) channels.
  AudioMixer(int sampleRate, int channels);

  /// Adds a voice at the start of its clip (a null or empty clip is ignored).
  void Start(VoiceId voice, const VoiceStart& start);
  /// Drops a voice; unknown voices are ignored.
  void Stop(VoiceId voice);
  /// Changes a voice's gain and own mute; unknown voices are ignored.
  void Update(VoiceId voice, float volume, bool muted);
  /// The global mute.
  void SetMuted(bool muted) { muted_ = muted; }

  /// Writes `frames` frames (frames × channels samples) of the mix into `out`, advancing voices.
  void Mix(float* out, std::size_t frames);

  /// Voices still playing.
  std::size_t voiceCount() const { return voices_.size(); }
  /// Whether `voice` is still playing.
  bool IsPlaying(VoiceId voice) const;

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float volume = 1;
    bool loop = false;
    bool muted = false;
  };
  /// Adds one voice into `out`; false when it has ended.
  bool MixVoice(Voice& voice, float* out, std::size_t frames) const;

  int sampleRate_;
  int channels_;
  bool muted_ = false;
  std::vector<Voice> voices_;
};

}  // namespace sf
