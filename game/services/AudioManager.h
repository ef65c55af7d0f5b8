// AudioManager: plays every sound of the game. It owns three audio sources on its own object (one
// for overlapping one-shot effects, one for music, one for the looping gunfight) and the clips of
// the SFX members, loaded once at boot by Preload(). A throttled play keeps a whole squad's fire
// down to one gunshot per shotDelay seconds of game time. It also carries the sound setting:
// muting silences the three sources and stores the setting in the profile.
//
// Before Preload() has run there are no sources and no clips: every play does nothing then (the
// boot sequence runs Preload before any screen can play). Main thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Ref.h"
#include "game/core/Enums.h"
#include "game/core/SingletonBehaviour.h"

namespace squadfire {

class AudioManager : public SingletonBehaviour<AudioManager> {
 public:
  /// One clip per SFX member, by its number; a slot stays empty when its clip failed to load.
  std::vector<std::shared_ptr<const sf::AudioClip>> SFXClip;
  /// Music clips by BGM member, loaded by Preload after the effects (a slot stays empty when its
  /// clip failed to load).
  std::vector<std::shared_ptr<const sf::AudioClip>> BGMClip;
  /// Music source, made by Preload.
  sf::Ref<sf::AudioSource> audioSourceBGM;
  /// Looping gunfight source, made by Preload.
  sf::Ref<sf::AudioSource> audioSourceGun;
  /// One-shot effects source, made by Preload; one-shots overlap freely on it.
  sf::Ref<sf::AudioSource> audioSourceSFX;
  /// Game seconds since the last throttled sound.
  float timerSFX = 0;
  /// Designer-set: the least game time between two throttled sounds.
  float shotDelay = 0.4f;

  /// Prefab field: "shotDelay".
  static void Describe(sf::ComponentType& t);

  /// Plays `sfx` once on the effects source, over whatever plays there.
  void PlaySFX(SFX sfx);
  /// Plays `sfx` once unless a throttled sound played less than shotDelay game seconds ago (or the
  /// manager is younger than that); a sound that plays restarts the interval.
  void PlaySFXDelay(SFX sfx);
  /// true: starts the gunfight loop unless it is already set to loop; false: stops it.
  void PlayGunFight(bool act);
  /// Mutes (true) or unmutes all three sources and stores the profile's Sound as the opposite.
  void MuteSound(bool sound);
  /// Stores the profile's BGM setting as the opposite of `sound`; no source changes.
  void MuteBGM(bool sound);
  /// Loops BGMClip[bgm] on the music source when there is a source and a clip; else nothing.
  void PlayBGM(BGM bgm);
  /// Creates the sources and loads the clips, one after another; run and awaited by the boot
  /// sequence, once.
  sf::Routine Preload();

  /// Advances the throttle timer by the frame's game time.
  void Frame() override;

 private:
  /// The clip name of SFX member `tag`; "" outside 0..15.
  static std::string SBSFX(int tag);
  /// The clip of `sfx`, or nullptr when it is out of range or its slot is empty.
  std::shared_ptr<const sf::AudioClip> ClipOf(SFX sfx) const;
};

}  // namespace squadfire
