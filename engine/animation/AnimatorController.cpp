/*
 * Maps pose names to enum values and back through one small table, and turns state and parameter
 * names into the vector indices that transitions and conditions store.
 */
#include "engine/animation/AnimatorController.h"

namespace sf {

namespace {

struct PoseEntry {
  AnimatorPose pose;
  const char* name;
};
// Both pose lookups scan these rows, so a new pose needs one here before a controller file can
// name it. None has no row: it is what an unmatched name gives.
constexpr PoseEntry kPoses[] = {{AnimatorPose::Fall, "fall"},
                                {AnimatorPose::Hop, "hop"},
                                {AnimatorPose::Bob, "bob"},
                                {AnimatorPose::Recoil, "recoil"}};

}  // namespace

AnimatorPose AnimatorPoseNamed(std::string_view name) {
  for (const PoseEntry& e : kPoses) {
    if (name == e.name) return e.pose;
  }
  return AnimatorPose::None;
}

const char* AnimatorPoseName(AnimatorPose pose) {
  for (const PoseEntry& e : kPoses) {
    if (pose == e.pose) return e.name;
  }
  return "";
}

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
