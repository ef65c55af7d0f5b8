// Tween: a small handle to one running tween, returned by every TweenSystem kind. Setters chain and
// apply to the tween at once; once the tween has finished, been killed or been dropped (its target
// gone), or the tween system itself is gone, every call is a harmless no-op. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/tween/Ease.h"

namespace sf {

class TweenSystem;
struct TweenRecord;

/// What a looping tween does at the end of each play.
enum class Repeat {
  Restart,    ///< jumps back to the start value and plays again
  Alternate,  ///< plays backwards to the start, then forwards again, and so on
};

class Tween {
 public:
  /// An empty handle: every call is a no-op.
  Tween() = default;

  /// The easing curve (default: ease-out quadratic; punches: linear).
  Tween& Ease(sf::Ease ease);
  /// Waits `seconds` before reading the start value and moving; only before the tween has started.
  Tween& Delay(float seconds);
  /// Runs on real time, ignoring the time scale (pause menus); false goes back to game time.
  Tween& SetRealTime(bool realTime = true);
  /// Called once, inside TweenSystem::Advance, after the value is set to its end. Replaces any
  /// earlier callback. Never called for a killed or dropped tween.
  Tween& Then(std::function<void()> callback);
  /// Plays `count` times in all (1 = once, the default; -1 = forever). The completion runs once,
  /// after the last play. An alternating tween with an even count ends back at the start value.
  Tween& Repeat(int count, sf::Repeat mode = sf::Repeat::Restart);

  /// Stops the tween. Without `complete` its completion never runs; with it the value jumps to its
  /// end and the completion runs now.
  void Kill(bool complete = false);
  /// Same as Kill(true).
  void Complete() { Kill(true); }
  /// Still running: not finished, killed or dropped, and its target is alive.
  bool Running() const;

 private:
  friend class TweenSystem;
  Tween(TweenSystem* system, std::weak_ptr<const int> systemToken, std::uint64_t id)
      : system_(system), systemToken_(std::move(systemToken)), id_(id) {}
  TweenRecord* Record() const;

  TweenSystem* system_ = nullptr;
  std::weak_ptr<const int> systemToken_;  // a handle may outlive its runtime
  std::uint64_t id_ = 0;
};

}  // namespace sf
