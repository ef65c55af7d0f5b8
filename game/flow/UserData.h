// UserData: the player's profile, everything the game remembers between runs (settings toggles,
// level reached, coins, upgrades, cosmetics, treasure-hat progress). It is one record kept as JSON
// text under "_data" in the preferences store; GameManager owns the one instance of a run and
// writes it through its profile properties.
//
// Load checks every member on its own: one of the wrong type or outside the range the game can
// make (a level below 1, an upgrade past its top, a hat index past the six) takes its default and
// the rest of the record is kept. A text that is not a JSON object at all gives the default record.
// Either way the stored text is never thrown away silently: Load reports it and keeps a copy under
// "_data_corrupt" (then "_data_corrupt-2", -3 ... so a second bad text never replaces the first;
// the same text is kept once); "_data" itself keeps it until the first profile write.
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
  /// Where an unreadable profile text is kept before anything replaces it (the first one; later
  /// ones under kCorruptKey + "-2", "-3", ...).
  static constexpr const char* kCorruptKey = "_data_corrupt";
  /// Highest upgrade level (the menu's top).
  static constexpr int kTopUpgrade = 6;
  /// Hats and colours: indexes 0 to kCosmetics - 1.
  static constexpr int kCosmetics = 6;
  /// Highest treasure-hat step (every treasure hat owned).
  static constexpr int kTopTreasureStep = 10;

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
  /// text) is stored; bad members take their defaults, and a text with any is reported and kept
  /// aside (see the header comment).
  static UserData Load();
  /// The same over `prefs`.
  static UserData Load(sf::PrefsStore& prefs);
  /// Writes the whole record under "_data" in the current runtime's store, then flushes it.
  /// False, with an error line, when the file could not be written (the store keeps the change
  /// and counts the failure, PrefsStore::failedWrites).
  bool Save() const;
  /// The same over `prefs`.
  bool Save(sf::PrefsStore& prefs) const;
};

SF_RECORD(UserData, sound, vibrate, BGM, tutorial, skinUsed, skinUsedColor, totalSkin, totalSkinColor, treasureSkin,
          level, winLevel, money, upgradeAlly, upgradeHP, upgradeCoin)

}  // namespace squadfire
