/*
 * Turns each accepted pulse into a timestamped record in a bounded queue and a trace event.
 */
#include "engine/platform/services/LocalVibration.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Trace.h"

namespace sf {

void LocalVibration::Vibrate(int milliseconds) {
  if (!enabled_) return;
  if (milliseconds <= 0) {
    Log::Warning("vibration: a pulse of " + std::to_string(milliseconds) + " ms; ignored");
    return;
  }
  // Making room before the push keeps the size from ever passing kKeptPulses.
  if (pulses_.size() == kKeptPulses) pulses_.pop_front();
  pulses_.push_back({milliseconds, runtime_.clock().realTime(), runtime_.clock().frame()});
  runtime_.trace().Write("vibrate", {{"ms", milliseconds}});
}

}  // namespace sf
