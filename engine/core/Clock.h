// The game's clocks: real time, game time (real time × time scale), the fixed physics step and
// frame counting. The main loop advances it; everybody else reads it.
#pragma once

#include <cstdint>

namespace sf {

class Clock {
 public:
  /// The length of one physics step in game seconds.
  static constexpr double kFixedStep = 0.02;
  /// A frame never advances game time by more than this (a stall must not flood physics steps).
  static constexpr double kMaxFrameDelta = 1.0 / 3.0;

  /// Game time since start: stands still at time scale 0.
  double time() const { return time_; }
  /// Real time since start (headless: virtual time, 1/60 s per frame).
  double realTime() const { return realTime_; }
  /// Game seconds of this frame, or the fixed step while physics steps run.
  float deltaTime() const { return static_cast<float>(inPhysicsStep_ ? kFixedStep : deltaTime_); }
  /// Real seconds of this frame.
  float realDeltaTime() const { return static_cast<float>(realDelta_); }
  float fixedDeltaTime() const { return static_cast<float>(kFixedStep); }
  /// Game time reached by the physics steps run so far.
  double physicsTime() const { return physicsTime_; }

  float timeScale() const { return timeScale_; }
  /// Negative values are taken as 0.
  void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }

  /// Frames begun so far (the first frame is 1).
  std::uint64_t frame() const { return frame_; }
  /// Physics steps begun so far.
  std::uint64_t physicsSteps() const { return physicsSteps_; }
  bool inPhysicsStep() const { return inPhysicsStep_; }

  /// Desired frames per second of the window loop; -1 means the platform default.
  int frameRateCap() const { return frameRateCap_; }
  void SetFrameRateCap(int fps) { frameRateCap_ = fps; }

  // Main loop only.
  void BeginFrame(double realDelta);
  bool PhysicsStepOwed() const { return physicsTime_ + kFixedStep <= time_ + 1e-9; }
  void BeginPhysicsStep();
  void EndPhysicsStep() { inPhysicsStep_ = false; }

 private:
  double time_ = 0;
  double realTime_ = 0;
  double deltaTime_ = 0;
  double realDelta_ = 0;
  double physicsTime_ = 0;
  float timeScale_ = 1;
  std::uint64_t frame_ = 0;
  std::uint64_t physicsSteps_ = 0;
  bool inPhysicsStep_ = false;
  int frameRateCap_ = -1;
};

}  // namespace sf
