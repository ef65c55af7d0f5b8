// UserData: the player's profile, everything the game remembers between runs (settings toggles,
// level reached, coins, upgrades, cosmetics, treasure-hat progress). It is one record kept as JSON
// text under "_data" in the preferences store; GameManager owns the one instance of a run and
// writes it through its profile properties.
//
// A stored text that cannot be read as a profile is never thrown away silently: Load reports it,
// keeps a copy under "_data_corrupt" and answers the default record; "_data" itself keeps the
// unreadable text until the first profile write replaces it.
//
// Main thread only (it goes through the preferences store).
#pragma once

#include "engine/prefs/Records.h"

namespace sf {
class PrefsStore;
}

namespace squadfire {

struct UserData {
  /// The preferences key of the profile text.
  static constexpr const char* kKey = "_data";
  /// Where an unreadable profile text is kept before anything replaces it.
  static constexpr const char* kCorruptKey = "_data_corrupt";

  /// Sound effects on.
  bool sound = true;
  /// Vibration on.
  bool vibrate = true;
  /// Music on.
  bool BGM = true;
  /// The steering tutorial is still to be shown.
  bool tutorial = true;
  /// The hat being worn (0 is the hat everybody owns).
  int skinUsed = 0;
  /// The colour being worn (0 is the colour everybody owns).
  int skinUsedColor = 0;
  /// Treasure hats granted so far.
  int totalSkin = 0;
  /// Colours bought beyond the first.
  int totalSkinColor = 0;
  /// The treasure-hat progress step.
  int treasureSkin = 0;
  /// The level to be played next, from 1, without upper bound.
  int level = 1;
  /// Wins counted toward the next treasure hat.
  int winLevel = 0;
  /// Coins.
  int money = 100;
  /// Level of the starting-soldiers upgrade.
  int upgradeAlly = 1;
  /// Level of the leader hit-point upgrade.
  int upgradeHP = 1;
  /// Level of the coin-income upgrade.
  int upgradeCoin = 1;

  /// The profile of the current runtime's store: the default record when nothing (or an empty
  /// text) is stored; an unreadable text is reported and kept aside (see the header comment).
  static UserData Load();
  /// The same over `prefs`.
  static UserData Load(sf::PrefsStore& prefs);
  /// Writes the whole record under "_data" in the current runtime's store, then flushes it.
  void Save() const;
  /// The same over `prefs`.
  void Save(sf::PrefsStore& prefs) const;
};

SF_RECORD(UserData, sound, vibrate, BGM, tutorial, skinUsed, skinUsedColor, totalSkin, totalSkinColor, treasureSkin,
          level, winLevel, money, upgradeAlly, upgradeHP, upgradeCoin)

}  // namespace squadfire
