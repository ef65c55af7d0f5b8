/*
 * Gives the word for a progression status; a value outside the enum falls through to "start".
 */
#include "engine/platform/services/Analytics.h"

namespace sf {

std::string_view ProgressionStatusName(ProgressionStatus status) {
  switch (status) {
    case ProgressionStatus::Start: return "start";
    case ProgressionStatus::Complete: return "complete";
    case ProgressionStatus::Fail: return "fail";
  }
  return "start";
}

}  // namespace sf
