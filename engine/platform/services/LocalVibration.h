// The engine's vibration: there is no motor, so each pulse is recorded (and traced as "vibrate"
// {ms}) for tests and the headless runner to read. Pulses while vibration is off are ignored;
// a pulse of 0 ms or less is a warning and ignored.
//
// Main thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/platform/services/Vibration.h"

namespace sf {

class Runtime;

/// One pulse felt by the player.
struct VibrationPulse {
  int milliseconds = 0;
  /// The runtime's real time and frame when it started.
  double realTime = 0;
  std::uint64_t frame = 0;
};

class LocalVibration final : public Vibration {
 public:
  /// Records pulses against `runtime`'s clock and writes them to its trace.
  explicit LocalVibration(Runtime& runtime) : runtime_(runtime) {}

  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }
  void Vibrate(int milliseconds) override;

  /// How many of the latest pulses are kept, so that a long run stays flat.
  static constexpr std::size_t kKeptPulses = 4096;
  /// The latest pulses felt (at most kKeptPulses), oldest first.
  const std::deque<VibrationPulse>& pulses() const { return pulses_; }

 private:
  Runtime& runtime_;
  std::deque<VibrationPulse> pulses_;
  bool enabled_ = true;
};

}  // namespace sf
