// Plays audio clips through a backend (null when headless).
#pragma once

namespace sf {

class Runtime;

class AudioSystem {
 public:
  explicit AudioSystem(Runtime& runtime) : runtime_(runtime) {}

 private:
  Runtime& runtime_;
};

}  // namespace sf
