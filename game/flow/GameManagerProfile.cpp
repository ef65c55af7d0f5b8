// GameManager's profile properties and bought flags: one full record write per change.
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"
#include "game/flow/GameManager.h"
#include "game/flow/PrefsExt.h"

namespace squadfire {

// Replaces the whole in-memory record with the stored one and marks it loaded, so later Profile()
// calls answer from memory.
void GameManager::LoadProfile() {
  userData = UserData::Load(runtime().prefs());
  profileLoaded_ = true;
}

// Returns a reference to the live record, so a value read through it changes with the next setter
// call.
const UserData& GameManager::Profile() {
  if (!profileLoaded_) LoadProfile();
  return userData;
}

// V is deduced from both the member pointer and the value, so the two types must match exactly.
template <class V>
void GameManager::WriteProfile(const char* key, V UserData::*member, V value) {
  // Called only for its loading effect, which must come before the assignment: a first load
  // afterwards would replace the new value.
  Profile();
  userData.*member = value;
  userData.Save(runtime().prefs());  // a failed write is an error line and fails the run at its end
  // Traced on every call, even when the value equals the old one, since nothing compares them.
  runtime().trace().Write("profile", {{"key", key}, {"value", value}});
}

// In each setter the member pointer picks the field, while the string only labels the trace entry;
// keep the two in step.
void GameManager::SetSound(bool value) { WriteProfile("sound", &UserData::sound, value); }
void GameManager::SetVibrate(bool value) { WriteProfile("vibrate", &UserData::vibrate, value); }
void GameManager::SetBGM(bool value) { WriteProfile("BGM", &UserData::BGM, value); }
void GameManager::SetTutorial(bool value) { WriteProfile("tutorial", &UserData::tutorial, value); }
void GameManager::SetSkinUsed(int value) { WriteProfile("skinUsed", &UserData::skinUsed, value); }
void GameManager::SetSkinUsedColor(int value) { WriteProfile("skinUsedColor", &UserData::skinUsedColor, value); }
void GameManager::SetTotalSkin(int value) { WriteProfile("totalSkin", &UserData::totalSkin, value); }
void GameManager::SetTotalSkinColor(int value) { WriteProfile("totalSkinColor", &UserData::totalSkinColor, value); }
void GameManager::SetTreasureSkin(int value) { WriteProfile("treasureSkin", &UserData::treasureSkin, value); }
void GameManager::SetLevel(int value) { WriteProfile("level", &UserData::level, value); }
void GameManager::SetWinLevel(int value) { WriteProfile("winLevel", &UserData::winLevel, value); }
void GameManager::SetMoney(int value) { WriteProfile("money", &UserData::money, value); }
void GameManager::SetUpgradeAlly(int value) { WriteProfile("upgradeAlly", &UserData::upgradeAlly, value); }
void GameManager::SetUpgradeHP(int value) { WriteProfile("upgradeHP", &UserData::upgradeHP, value); }
void GameManager::SetUpgradeCoin(int value) { WriteProfile("upgradeCoin", &UserData::upgradeCoin, value); }

namespace {
// The array index becomes part of the key, so index 3 of the hats is stored under
// "SaveSkinBought3"; reordering the cosmetics would reassign stored purchases.
void SaveFlags(const char* prefix, const std::array<bool, GameManager::kCosmeticCount>& flags) {
  for (int i = 0; i < GameManager::kCosmeticCount; ++i) PrefsExt::SetBool(prefix + std::to_string(i), flags[i]);
}
void LoadFlags(const char* prefix, std::array<bool, GameManager::kCosmeticCount>& flags) {
  for (int i = 0; i < GameManager::kCosmeticCount; ++i) {
    // The current element serves as the default, so with no stored keys element 0 keeps its
    // initial true and the others stay false.
    flags[i] = PrefsExt::GetBool(prefix + std::to_string(i), flags[i]);
  }
}
}  // namespace

// These flags lie outside UserData, so Profile() does not load them; load before saving, because a
// save overwrites all six keys.
void GameManager::SaveSkinBought() { SaveFlags(kSkinBoughtKey, skinBought); }
void GameManager::LoadSkinBought() { LoadFlags(kSkinBoughtKey, skinBought); }
void GameManager::SaveColorBought() { SaveFlags(kColorBoughtKey, colorBought); }
void GameManager::LoadColorBought() { LoadFlags(kColorBoughtKey, colorBought); }

}  // namespace squadfire
