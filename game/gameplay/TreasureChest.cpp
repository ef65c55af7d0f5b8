/*
 * Turns named animation messages into animator states, sounds and a vibration. Describe binds each
 * message name to its method. The two state changes share PlayState, which checks the animator
 * first, while the two sounds look up the audio manager on each call and are skipped when there is
 * none.
 */
#include "game/gameplay/TreasureChest.h"

#include "engine/assets/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Services.h"
#include "game/core/Enums.h"
#include "game/core/Vesk.h"
#include "game/services/AudioManager.h"

namespace squadfire {

void TreasureChest::Describe(sf::ComponentType& t) {
  sf::AddField(t, "anim", &TreasureChest::anim);
  t.Message("OpenChest", &TreasureChest::OpenChest);
  t.Message("PlaySFX", &TreasureChest::PlaySFX);
  t.Message("DoneAnimation", &TreasureChest::DoneAnimation);
  t.Message("IdleChest", &TreasureChest::IdleChest);
  t.Message("ChestVibrate", &TreasureChest::ChestVibrate);
}

void TreasureChest::PlayState(const char* state) {
  // Without an animator the message costs a warning and nothing else, so the other hooks still
  // work.
  if (!anim) {
    Vesk::LogWarning("TreasureChest: no animator to play the chest's state");
    return;
  }
  anim->Play(state);
}

void TreasureChest::OpenChest() { PlayState("Open_Treasure"); }

void TreasureChest::IdleChest() { PlayState("Idle_Treasure"); }

void TreasureChest::PlaySFX() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::OPENCHEST);
}

void TreasureChest::DoneAnimation() {
  if (AudioManager* audio = AudioManager::Instance()) audio->PlaySFX(SFX::COIN);
}

void TreasureChest::ChestVibrate() { runtime().services().vibration().Vibrate(kVibrateMs); }

}  // namespace squadfire
