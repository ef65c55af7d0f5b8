// The shared enumerations, stored and compared as 32-bit integers.
#pragma once

#include <cstdint>

namespace squadfire {

/// Which screen set is shown.
enum class UISTATE : std::int32_t {
  MENU = 0,
  LEAVE = 1,
  INGAME = 2,
  SETTINGS = 3,
  WIN = 4,
  LOSE = 5,
  SHOP = 6,
  REVIVE = 7
};

/// The sound effects, by clip index.
enum class SFX : std::int32_t {
  ACCEPT = 0,
  BUY = 1,
  COIN = 2,
  DECLINE = 3,
  WIN = 4,
  LOSE = 5,
  RANDOM = 6,
  FINISH = 7,
  FINISH_HOLE = 8,
  GUN = 9,
  DAMAGE = 10,
  GETSKIN = 11,
  MULTIPLY = 12,
  OPENCHEST = 13,
  EXPLODE = 14,
  GUNFIGHT = 15,
};

/// The effect of a gate panel.
enum class MULTIPLIER : std::int32_t { ADD_2 = 0, ADD_5 = 1, ADD_10 = 2, TIMES_2 = 3, TIMES_3 = 4 };

/// Music selector: the one track, loaded from Const::BGM_PATH + "Theme".
enum class BGM : std::int32_t { THEME = 0 };

/// The name of a state, for logs and the trace ("MENU", "INGAME", ...).
const char* ToString(UISTATE state);

}  // namespace squadfire
