// The phone services the game talks to: ads, analytics with remote configuration,
// notifications and vibration.
#pragma once

namespace sf {

class Runtime;

class Services {
 public:
  explicit Services(Runtime& runtime) : runtime_(runtime) {}
  /// Once per frame, before hand-overs run: completes what is due on the worker threads.
  void Tick() {}

 private:
  Runtime& runtime_;
};

}  // namespace sf
