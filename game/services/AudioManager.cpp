#include "game/services/AudioManager.h"

#include <array>

#include "engine/assets/AssetStore.h"
#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "game/core/Const.h"
#include "game/core/PreLoader.h"
#include "game/core/Vesk.h"
#include "game/flow/GameManager.h"

namespace squadfire {

namespace {
// By SFX member number; the files live under Const::SFX_PATH.
constexpr std::array<const char*, Const::TOTAL_SFX> kClipNames = {
    "Accept",    "Upgrade", "Coin",         "Decline",        "Win",
    "Lose",      "Random",  "Finish_Cheer", "Finish_Hole_01", "Gunshot_Pistol_Rifle_Sniper",
    "HP_Damage", "GetSkin", "Multiply",     "OpenChest",      "Explode_01",
    "Gunfight",
};
// By BGM member; the files live under Const::BGM_PATH.
constexpr std::array<const char*, Const::TOTAL_BGM> kMusicNames = {"Theme"};
}  // namespace

void AudioManager::Describe(sf::ComponentType& t) { sf::AddField(t, "shotDelay", &AudioManager::shotDelay); }

std::string AudioManager::SBSFX(int tag) {
  if (tag < 0 || tag >= static_cast<int>(kClipNames.size())) return "";
  return kClipNames[static_cast<std::size_t>(tag)];
}

std::shared_ptr<const sf::AudioClip> AudioManager::ClipOf(SFX sfx) const {
  const int index = static_cast<int>(sfx);
  if (index < 0 || index >= static_cast<int>(SFXClip.size())) return nullptr;
  return SFXClip[static_cast<std::size_t>(index)];
}

void AudioManager::Frame() { timerSFX += runtime().clock().deltaTime(); }

void AudioManager::PlaySFX(SFX sfx) {
  auto clip = ClipOf(sfx);
  // An empty slot is a clip that failed to load at boot, already reported then: stay silent.
  if (!clip || !audioSourceSFX) return;
  audioSourceSFX->PlayOver(std::move(clip));
}

void AudioManager::PlaySFXDelay(SFX sfx) {
  if (timerSFX < shotDelay) return;
  timerSFX = 0;
  PlaySFX(sfx);
}

void AudioManager::PlayGunFight(bool act) {
  if (!audioSourceGun) return;
  sf::AudioSource& gun = *audioSourceGun;
  if (act) {
    if (gun.loop()) return;
    gun.SetLoop(true);
    gun.SetClip(ClipOf(SFX::GUNFIGHT));
    if (gun.clip()) gun.Play();
  } else {
    gun.SetLoop(false);
    gun.Stop();
  }
}

void AudioManager::MuteSound(bool sound) {
  for (auto* source : {audioSourceSFX.Get(), audioSourceGun.Get(), audioSourceBGM.Get()}) {
    if (source) source->SetMute(sound);
  }
  if (GameManager* game = GameManager::Instance()) game->SetSound(!sound);
}

void AudioManager::MuteBGM(bool sound) {
  if (GameManager* game = GameManager::Instance()) game->SetBGM(!sound);
}

void AudioManager::PlayBGM(BGM bgm) {
  const int index = static_cast<int>(bgm);
  if (!audioSourceBGM || index < 0 || index >= static_cast<int>(BGMClip.size())) return;
  sf::AudioSource& music = *audioSourceBGM;
  music.SetLoop(true);
  music.SetClip(BGMClip[static_cast<std::size_t>(index)]);
  // A track that failed to load was reported at boot; playing nothing must not warn again.
  if (music.clip()) music.Play();
}

sf::Routine AudioManager::Preload() {
  // The boot routine that awaits this belongs to another object; stop quietly if ours goes.
  const sf::Ref<AudioManager> self(this);
  audioSourceSFX = object().Attach<sf::AudioSource>();
  audioSourceBGM = object().Attach<sf::AudioSource>();
  audioSourceGun = object().Attach<sf::AudioSource>();
  for (auto* source : {audioSourceSFX.Get(), audioSourceBGM.Get(), audioSourceGun.Get()}) {
    source->SetPlayOnShown(false);
  }
  SFXClip.assign(Const::TOTAL_SFX, nullptr);
  BGMClip.assign(Const::TOTAL_BGM, nullptr);

  co_await sf::WaitPhysicsStep{};
  // One clip after another: each load costs at least a physics step, but boot never stalls a frame.
  for (int i = 0; i < Const::TOTAL_SFX; ++i) {
    if (!self) co_return;
    const std::string name = SBSFX(i);
    if (name.empty()) continue;
    // Named, not temporaries of the co_await expression: g++ 12 may destroy those twice.
    PreLoader::AudioCallback keep = [self, i](std::shared_ptr<const sf::AudioClip> clip) {
      if (self) self->SFXClip[static_cast<std::size_t>(i)] = std::move(clip);
    };
    std::string path = std::string(Const::SFX_PATH) + name;
    co_await PreLoader::LoadAudio(std::move(path), std::move(keep));
  }
  // The music is read at once, in the same step as the last effect: the boot keeps its pace.
  for (int i = 0; i < Const::TOTAL_BGM; ++i) {
    const std::string path = std::string(Const::BGM_PATH) + kMusicNames[static_cast<std::size_t>(i)];
    BGMClip[static_cast<std::size_t>(i)] = runtime().assets().Load<sf::AudioClip>(path);
    if (!BGMClip[static_cast<std::size_t>(i)]) Vesk::LogWarning("AudioManager: no music at " + path);
  }
}

}  // namespace squadfire
