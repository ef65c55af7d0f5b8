// AudioSource: a component that plays sounds from its object: one main clip (Play, Stop, loop)
// and any number of one-shots that overlap it and each other. Main thread only.
//
// Rules:
// - Play() restarts the main clip; one-shots already playing go on (a later Play never cuts them).
// - Stop(), hiding the object, switching the source off or destroying it silence everything it
//   plays: the main clip and its one-shots.
// - With playOnShown, the main clip plays each time the source becomes live (shown and enabled),
//   the first time included.
// - Volume and mute changes reach the sounds already playing; loop and clip changes take effect
//   at the next Play.
// - A source that is not live (object hidden or source off) refuses Play and PlayOver with a
//   warning.
// Timing of isPlaying() follows the AudioSystem's clock (see AudioSystem.h).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/scene/Component.h"

namespace sf {

class AudioSystem;

class AudioSource : public Component {
 public:
  /// The main clip.
  const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
  void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
  /// Gain of everything it plays, within [0, 1] (other values are clamped).
  float volume() const { return volume_; }
  void SetVolume(float volume);
  /// Whether the main clip loops.
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  /// Silences what it plays (sounds go on in time).
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  /// Whether the main clip plays when the source becomes live.
  bool playOnShown() const { return playOnShown_; }
  void SetPlayOnShown(bool play) { playOnShown_ = play; }

  /// Plays the main clip from its start, stopping it first if it plays. No clip: a warning.
  void Play();
  /// Stops the main clip and every one-shot of this source.
  void Stop();
  /// Plays `clip` once at volume() × `volumeScale` (negative is taken as 0), over whatever plays.
  /// A null clip: a warning.
  void PlayOver(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
  /// Whether the main clip is playing.
  bool isPlaying() const;
  /// One-shots of this source still playing.
  std::size_t oversPlaying() const;

  /// Checks the values a prefab set (volume clamped).
  void Created() override { SetVolume(volume_); }
  void Shown() override;
  void Hidden() override { Stop(); }
  void Frame() override;
  void Destroyed() override { Stop(); }

  /// Prefab fields: "clip" (an audio clip asset), "volume", "loop", "mute", "playOnShown".
  static void Describe(ComponentType& type);

 private:
  struct OneShot {
    VoiceId voice;
    float scale;
  };
  AudioSystem* Audio() const;
  bool CanPlay(const char* call) const;

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1;
  bool loop_ = false;
  bool mute_ = false;
  bool playOnShown_ = false;
  VoiceId main_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace sf
