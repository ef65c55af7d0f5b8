/*
 * Reads the player record out of the preferences store and writes it back. Load parses the stored
 * text, and ReadMembers copies over the values that pass the checks in two tables, one for
 * switches and one for whole numbers. A text with a rejected value, or one that is no JSON object,
 * goes through KeepAside and a warning before the record is returned. Save checks no ranges: it
 * stores the whole record as text, then flushes the store.
 */
#include "game/flow/UserData.h"

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/BoundedJson.h"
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

namespace {

// The JSON name of a whole-number member, its place in the record and its inclusive limits. The
// name must match the one SF_RECORD writes; a member listed only there is saved but not read back.
struct IntMember {
  const char* name;
  int UserData::*member;
  int min, max;
};

constexpr int kMaxInt = std::numeric_limits<int>::max();

// The range of each whole-number member: what the game itself can store.
constexpr IntMember kIntMembers[] = {
    {"skinUsed", &UserData::skinUsed, 0, UserData::kCosmetics - 1},
    {"skinUsedColor", &UserData::skinUsedColor, 0, UserData::kCosmetics - 1},
    {"totalSkin", &UserData::totalSkin, 0, kMaxInt},
    {"totalSkinColor", &UserData::totalSkinColor, 0, UserData::kCosmetics - 1},
    {"treasureSkin", &UserData::treasureSkin, 0, UserData::kTopTreasureStep},
    {"level", &UserData::level, 1, kMaxInt},
    {"winLevel", &UserData::winLevel, 0, kMaxInt},
    {"money", &UserData::money, 0, kMaxInt},
    {"upgradeAlly", &UserData::upgradeAlly, 1, UserData::kTopUpgrade},
    {"upgradeHP", &UserData::upgradeHP, 1, UserData::kTopUpgrade},
    {"upgradeCoin", &UserData::upgradeCoin, 1, UserData::kTopUpgrade},
};

struct BoolMember {
  const char* name;
  bool UserData::*member;
};

constexpr BoolMember kBoolMembers[] = {
    {"sound", &UserData::sound},
    {"vibrate", &UserData::vibrate},
    {"BGM", &UserData::BGM},
    {"tutorial", &UserData::tutorial},
};

// The replace handler substitutes invalid UTF-8, where the default one would throw while the
// warning is being built.
std::string Shown(const nlohmann::json& v) { return v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// Reads the members of `object` into `data`; the names of members that took their default.
std::vector<std::string> ReadMembers(const nlohmann::json& object, UserData& data) {
  std::vector<std::string> bad;
  for (const BoolMember& m : kBoolMembers) {
    auto it = object.find(m.name);
    // A missing member keeps its default and is not reported, so a record saved before the member
    // existed loads quietly.
    if (it == object.end()) continue;
    // Only true and false count: a stored 1 is reported, not read as true.
    if (it->is_boolean()) {
      data.*m.member = it->get<bool>();
    } else {
      bad.push_back(std::string(m.name) + " " + Shown(*it));
    }
  }
  for (const IntMember& m : kIntMembers) {
    auto it = object.find(m.name);
    if (it == object.end()) continue;
    // The range is compared on the JSON value before get<int> narrows it, so 3000000000 is
    // rejected instead of wrapping. 5.0 fails the first test because it is parsed as a
    // floating-point number.
    if (it->is_number_integer() && *it >= m.min && *it <= m.max) {
      data.*m.member = it->get<int>();
    } else {
      bad.push_back(std::string(m.name) + " " + Shown(*it));
    }
  }
  return bad;
}

// Keeps `text` under the first free aside key, unless one of them holds it already.
std::string KeepAside(sf::PrefsStore& prefs, const std::string& text) {
  // Ends at the first key that is free or already holds this text. With two other texts kept, a
  // third passes both and lands under "_data_corrupt-3"; loading it again writes nothing new.
  for (int n = 1;; ++n) {
    const std::string key =
        n == 1 ? UserData::kCorruptKey : std::string(UserData::kCorruptKey) + "-" + std::to_string(n);
    if (!prefs.HasKey(key)) {
      prefs.SetString(key, text);
      return key;
    }
    if (prefs.GetString(key, "") == text) return key;
  }
}

}  // namespace

UserData UserData::Load(sf::PrefsStore& prefs) {
  const std::string text = prefs.GetString(kKey, "");
  UserData data;
  if (text.empty()) return data;
  nlohmann::json object;
  std::string unreadable;
  // A failed parse becomes null, so whatever it left in `object` cannot pass the is_object test
  // below.
  if (!sf::ParseBoundedJson(text, object, unreadable)) object = nullptr;
  std::vector<std::string> bad;
  if (object.is_object()) {
    bad = ReadMembers(object, data);
    if (bad.empty()) return data;
  }
  // The player's progress may still be in there (a hand-edited file, a write by an older build):
  // keep it where nothing of ours overwrites it, and leave "_data" alone until a real change.
  const std::string aside = KeepAside(prefs, text);
  std::string what;
  for (const std::string& b : bad) what += (what.empty() ? "" : ", ") + b;
  sf::Log::Warning(std::string("profile: the stored profile under \"") + kKey + "\" " +
                   (object.is_object() ? "has members the game cannot use (" + what + "); they take their defaults"
                                       : std::string("cannot be read; playing on the default profile")) +
                   ". The stored text is kept under \"" + aside + "\" and stays under \"" + kKey +
                   "\" until the first profile change");
  return data;
}

bool UserData::Save() const {
  sf::Runtime* runtime = sf::Runtime::Current();
  if (!runtime) {
    sf::Log::Warning("profile: no running game to write the profile to; the change is not stored");
    return false;
  }
  return Save(runtime->prefs());
}

bool UserData::Save(sf::PrefsStore& prefs) const {
  prefs.SetString(kKey, sf::ToJson(*this));
  if (prefs.Flush()) return true;
  sf::Log::Error("profile: the profile could not be written to " + prefs.file().string() +
                 "; the change is kept in memory and goes with the next write that succeeds");
  return false;
}

}  // namespace squadfire
