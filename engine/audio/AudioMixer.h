// AudioMixer: adds the active voices into an output buffer of float samples, resampling each clip
// to the output rate (linear interpolation) and spreading mono to every output channel or folding
// stereo to mono. A voice that does not loop ends at its clip's last frame and is dropped; a muted
// voice (or everything, under the global mute) goes on in time but adds nothing.
//
// Loudness: the sum is scaled by kHeadroom, so a few sounds at once still fit, then a limiter
// keeps every sample within kCeiling: when a frame would go over, the gain drops at once to just
// fit it and then recovers toward 1 over about kReleaseSeconds, so a pile-up (a win's explosion,
// cheer and music on one frame) is turned down instead of clipped. Beyond kMaxCopiesPerFrame voices
// of one clip started on the same game frame are not mixed: eleven soldiers hit at once sound like
// three, not like one sound eleven times louder.
//
// Not thread-safe: the owner locks around every call (SdlAudioBackend locks the device).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace sf {

class AudioMixer {
 public:
  /// Gain of the sum before the limiter (about −6 dB).
  static constexpr float kHeadroom = 0.5f;
  /// The limiter's ceiling: no sample of the output goes beyond it.
  static constexpr float kCeiling = 0.89f;  // about −1 dB
  /// Time for the limiter's gain to come most of the way back after a peak.
  static constexpr float kReleaseSeconds = 0.25f;
  /// Copies of one clip mixed from one game frame's starts.
  static constexpr int kMaxCopiesPerFrame = 3;

  /// Mixes for an output of `sampleRate` frames per second and `channels` (1 or 2) channels.
  AudioMixer(int sampleRate, int channels);

  /// Adds a voice at the start of its clip (a null or empty clip is ignored, and so is a copy of a
  /// clip beyond kMaxCopiesPerFrame started on the same game frame).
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
  /// The limiter's gain now (1 when nothing has been loud).
  float limiterGain() const { return limiterGain_; }

 private:
  struct Voice {
    VoiceId id = 0;
    std::shared_ptr<const AudioClip> clip;
    double position = 0;  // in clip frames
    double step = 1;      // clip frames per output frame
    float volume = 1;
    std::uint64_t startFrame = 0;
    bool loop = false;
    bool muted = false;
  };
  /// Adds one voice into `out`; false when it has ended.
  bool MixVoice(Voice& voice, float* out, std::size_t frames) const;
  /// Scales the sum and limits it to kCeiling, in place.
  void Limit(float* out, std::size_t frames);

  int sampleRate_;
  int channels_;
  bool muted_ = false;
  float limiterGain_ = 1;
  float releasePerFrame_;  // how much of the gap to 1 the limiter closes per output frame
  std::vector<Voice> voices_;
};

}  // namespace sf
