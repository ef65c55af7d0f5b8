#include "game/flow/UserData.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/PrefsStore.h"

namespace squadfire {

UserData UserData::Load() {
  sf::Runtime* runtime = sf::Runtime::Current();
  if (!runtime) {
    sf::Log::Warning("profile: no running game to read the profile from; using the default profile");
    return UserData{};
  }
  return Load(runtime->prefs());
}

UserData UserData::Load(sf::PrefsStore& prefs) {
  const std::string text = prefs.GetString(kKey, "");
  UserData data;
  if (text.empty()) return data;
  if (sf::FromJson(text, data)) return data;
  // The player's progress may still be in there (a hand-edited file, a write by an older build):
  // keep it where nothing of ours overwrites it, and leave "_data" alone until a real change.
  if (prefs.GetString(kCorruptKey, "") != text) prefs.SetString(kCorruptKey, text);
  sf::Log::Warning(std::string("profile: the stored profile under \"") + kKey +
                   "\" cannot be read; playing on the default profile. The unreadable text is kept under \"" +
                   kCorruptKey + "\" and stays under \"" + kKey + "\" until the first profile change");
  return UserData{};
}

void UserData::Save() const {
  sf::Runtime* runtime = sf::Runtime::Current();
  if (!runtime) {
    sf::Log::Warning("profile: no running game to write the profile to; the change is not stored");
    return;
  }
  Save(runtime->prefs());
}

void UserData::Save(sf::PrefsStore& prefs) const {
  prefs.SetString(kKey, sf::ToJson(*this));
  prefs.Flush();
}

}  // namespace squadfire
