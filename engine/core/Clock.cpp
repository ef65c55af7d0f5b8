/*
 * Advances the clocks; a 0.5 s stall at time scale 2 adds 0.5 real but only 0.667 game seconds.
 */
#include "engine/core/Clock.h"

#include <algorithm>

namespace sf {

void Clock::BeginFrame(double realDelta) {
  ++frame_;
  realDelta_ = std::max(0.0, realDelta);
  realTime_ += realDelta_;
  deltaTime_ = std::min(realDelta_, kMaxFrameDelta) * timeScale_;
  time_ += deltaTime_;
}

void Clock::BeginPhysicsStep() {
  ++physicsSteps_;
  physicsTime_ += kFixedStep;
  inPhysicsStep_ = true;
}

}  // namespace sf
