#include "engine/animation/AnimatorController.h"

namespace sf {

// Controllers hold a handful of states and parameters: a linear scan beats a map here.
int AnimatorController::FindState(std::string_view state) const {
  for (std::size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == state) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameter) const {
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameter) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace sf
