// NullAudioBackend: plays nothing and records everything. The headless default, and what tests
// read to see which sounds were started, how and when, and which are still on. Main thread only.
//
// With mixing switched on (EnableMixing) it also runs the device mixer over the clock's real time,
// as a sound card would hear the run, and keeps the loudest sample and how much was mixed: the
// way to check a headless run's output level without a device.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioMixer.h"

namespace sf {

class Clock;

/// One sound as it was started.
struct PlayedSound {
  VoiceId voice = 0;        ///< the voice it got
  std::string clip;         ///< the clip's name
  bool oneShot = false;     ///< played as a one-shot
  bool loop = false;        ///< looping
  float volume = 1;         ///< gain at the start
  bool muted = false;       ///< silent at the start (its source muted, or everything muted)
  double realTime = 0;      ///< real seconds when it started
  double time = 0;          ///< game seconds when it started
  std::uint64_t frame = 0;  ///< frame number when it started
};

class NullAudioBackend : public AudioBackend {
 public:
  /// Times come from `clock` (all zero without one).
  explicit NullAudioBackend(const Clock* clock = nullptr) : clock_(clock) {}

  const char* name() const override { return "null"; }
  void StartVoice(VoiceId voice, const VoiceStart& start) override;
  void StopVoice(VoiceId voice) override;
  void UpdateVoice(VoiceId voice, float volume, bool muted) override;
  void SetMuted(bool muted) override;

  /// Mixes what plays from now on at `sampleRate` frames per second in stereo (needs a clock).
  void EnableMixing(int sampleRate = 48000);
  /// Mixes up to the clock's real time now (every other call does so first, too).
  void MixUntilNow();
  /// The loudest sample mixed so far (absolute value; 0 before mixing).
  float mixPeak() const { return mixPeak_; }
  /// Output frames mixed so far, and how many of them were not silent.
  std::uint64_t mixedFrames() const { return mixedFrames_; }
  std::uint64_t audibleFrames() const { return audibleFrames_; }

  /// How many of the latest sounds started are kept, so that a long run stays flat.
  static constexpr std::size_t kKeptSounds = 4096;
  /// The latest sounds started (at most kKeptSounds), oldest first.
  const std::deque<PlayedSound>& played() const { return played_; }
  /// Kept sounds started with this clip name.
  std::size_t PlayCount(const std::string& clip) const;
  /// Voices started and not stopped, by id, with their gain and their source's own mute as last
  /// given (the global mute is muted()).
  const std::map<VoiceId, PlayedSound>& active() const { return active_; }
  /// Whether `voice` is on (started, not stopped).
  bool IsActive(VoiceId voice) const { return active_.count(voice) != 0; }
  /// The global mute as last set.
  bool muted() const { return muted_; }
  /// Forgets the record of played sounds (active voices stay).
  void ClearPlayed() { played_.clear(); }

 private:
  const Clock* clock_;
  std::deque<PlayedSound> played_;
  std::map<VoiceId, PlayedSound> active_;
  bool muted_ = false;
  std::unique_ptr<AudioMixer> mixer_;
  int mixRate_ = 0;
  double mixedUntil_ = 0;  // real seconds
  std::vector<float> mixBuffer_;
  float mixPeak_ = 0;
  std::uint64_t mixedFrames_ = 0;
  std::uint64_t audibleFrames_ = 0;
};

}  // namespace sf
