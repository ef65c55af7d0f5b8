// AudioBackend: where the AudioSystem's voices are heard (a device) or only noted (the null
// backend). The AudioSystem alone calls it, on the main thread; a backend that mixes on another
// thread does its own locking. A backend never decides when a voice ends for the game: the
// AudioSystem does, by the clock (see AudioSystem.h); a backend may finish a voice on its own
// earlier or later, and must then take a StopVoice for it as a no-op.
#pragma once

#include <cstdint>
#include <memory>

namespace sf {

struct AudioClip;

/// Names one playing sound; 0 is none. Never reused within a run.
using VoiceId = std::uint64_t;

/// Everything needed to start one sound.
struct VoiceStart {
  std::shared_ptr<const AudioClip> clip;  ///< what to play (never null by the time a backend sees it)
  float volume = 1;                       ///< gain, 0 silent, 1 as recorded
  bool loop = false;                      ///< plays until stopped
  bool oneShot = false;                   ///< a fire-and-forget sound overlapping a source's main clip
  bool muted = false;                     ///< its source's own mute (the global mute comes separately)
  std::uint64_t frame = 0;                ///< the game frame it was started on (0: none given)
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  /// Short name for log lines ("null", "sdl").
  virtual const char* name() const = 0;
  /// Starts a voice from the beginning of its clip.
  virtual void StartVoice(VoiceId voice, const VoiceStart& start) = 0;
  /// Stops a voice; unknown or finished voices are ignored.
  virtual void StopVoice(VoiceId voice) = 0;
  /// Changes a playing voice's gain and its source's mute; unknown voices are ignored.
  virtual void UpdateVoice(VoiceId voice, float volume, bool muted) = 0;
  /// The global mute: every voice silent (voices go on in time), or back as they were.
  virtual void SetMuted(bool muted) = 0;
};

}  // namespace sf
