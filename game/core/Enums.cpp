/*
 * Turns a UISTATE into a constant string; a value outside the enumerators, such as 8 cast to
 * UISTATE, passes the switch and gives "UNKNOWN".
 */
#include "game/core/Enums.h"

namespace squadfire {

const char* ToString(UISTATE state) {
  switch (state) {
    case UISTATE::MENU: return "MENU";
    case UISTATE::LEAVE: return "LEAVE";
    case UISTATE::INGAME: return "INGAME";
    case UISTATE::SETTINGS: return "SETTINGS";
    case UISTATE::WIN: return "WIN";
    case UISTATE::LOSE: return "LOSE";
    case UISTATE::SHOP: return "SHOP";
    case UISTATE::REVIVE: return "REVIVE";
  }
  return "UNKNOWN";
}

}  // namespace squadfire
