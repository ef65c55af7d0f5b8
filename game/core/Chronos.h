// Chronos: runs an action once after a delay of game time or of real time, on one hidden utility
// object "[UTILITY]Chronos" made on first use. Pending actions are dropped if that object goes.
#pragma once

#include <functional>

#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace squadfire {

class Chronos : public sf::Component {
 public:
  /// Runs `action` after `delay` seconds of game time (stands still at time scale 0); never
  /// inside the call, even for a delay of 0 or less.
  static void WaitOnSecond(std::function<void()> action, float delay);
  /// The same in real time, unaffected by the time scale.
  static void WaitOnRealtimeSecond(std::function<void()> action, float delay);
  /// The utility object's component, or nullptr before the first delayed action.
  static Chronos* instance();

  void Created() override;

 private:
  static void CheckInit();
  static void IsInitDone();
  sf::Routine Wait(std::function<void()> action, float delay, bool realTime);
};

}  // namespace squadfire
