// The phone's vibration as the game sees it: a switch for all vibration and pulses of a number
// of milliseconds. The engine's implementation is LocalVibration.
//
// Main thread only.
#pragma once

namespace sf {

class Vibration {
 public:
  virtual ~Vibration() = default;

  /// Turns all vibration on or off (on at start).
  virtual void SetEnabled(bool enabled) = 0;
  /// Whether vibration is on.
  virtual bool Enabled() const = 0;
  /// Vibrates for `milliseconds`; nothing while vibration is off.
  virtual void Vibrate(int milliseconds) = 0;
};

}  // namespace sf
