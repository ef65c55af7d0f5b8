/*
 * Names the held kind by variant index, so the cases must follow the order of Value's
 * alternatives.
 */
#include "engine/scene/MessageArg.h"

namespace sf {

const char* MessageArg::KindName() const {
  switch (value_.index()) {
    case 0: return "none";
    case 1: return "int";
    case 2: return "float";
    case 3: return "bool";
    case 4: return "vector";
    default: return "transform";
  }
}

}  // namespace sf
