// The stored profile record: any text under "_data" loads as a profile whose members are in range.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/flow/UserData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  sf::fuzz::QuietLog();
  // A file that can never be written: the store stays in memory, and no flush touches the disk.
  sf::PrefsStore prefs("/proc/squadfire-fuzz/prefs.json");
  prefs.SetString(squadfire::UserData::kKey, std::string(reinterpret_cast<const char*>(data), size));
  const squadfire::UserData profile = squadfire::UserData::Load(prefs);
  if (profile.level < 1 || profile.money < 0 || profile.upgradeAlly < 1 ||
      profile.upgradeAlly > squadfire::UserData::kTopUpgrade || profile.skinUsed < 0 ||
      profile.skinUsed >= squadfire::UserData::kCosmetics) {
    std::abort();  // a member out of its range got through
  }
  prefs.DeleteAll();
  return 0;
}
