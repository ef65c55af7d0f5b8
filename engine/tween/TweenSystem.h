// Owns every running tween and advances them once per frame. (Being built: see the module docs.)
#pragma once

namespace sf {

class TweenSystem {
 public:
  /// Game-time tweens advance by gameDelta, real-time tweens by realDelta; completions run here.
  void Advance(float gameDelta, float realDelta);
};

}  // namespace sf
