// Anim::AnimationObjectManager: makes an object pop in or out with a small overshoot. Growth shows
// an object and grows it from nothing to 110 % of its size and back to 100 % (2 × duration);
// Shrinked swells it to 110 % and shrinks it to nothing, then hides it (1.5 × duration). Either
// works on the object itself or, in child mode, on each of its active direct children.
//
// Both first stop every tween running on the object they animate, without completing it, so a
// grow or shrink started while another runs on the same object cancels it (its callback never
// runs). The tweens use the tween library's default easing and game time. No state of its own;
// main thread only.
#pragma once

#include <functional>

#include "engine/math/Math.h"
#include "engine/scene/Transform.h"

namespace squadfire::Anim {

class AnimationObjectManager {
 public:
  /// Shows `transform`'s object and grows it to `targetSize`; in child mode (`onParent`) grows
  /// each active direct child back to its own scale instead, and `onComplete` (may be empty) runs
  /// once, for the first child. An object already at (0, 0, 0) with a target of (0, 0, 0) is only
  /// shown.
  static void Growth(sf::Transform& transform, const sf::Vec3& targetSize, float duration, bool onParent,
                     std::function<void()> onComplete);
  /// Shrinks `transform`'s object to nothing and hides it; in child mode shrinks each active
  /// direct child not already at (0, 0, 0) and hides the children and the parent, `onComplete`
  /// running once, for the first child. An object already at (0, 0, 0) is left alone.
  static void Shrinked(sf::Transform& transform, float duration, bool onParent, std::function<void()> onComplete);

 private:
  /// The second stage of a grow: back from 110 % to `targetSize`, then `onComplete`.
  static void _Growth(sf::Transform& t, const sf::Vec3& targetSize, float duration, std::function<void()> onComplete);
  /// The second stage of a shrink: down to nothing, then `onComplete`, then hide `t`'s object
  /// (and its parent's in child mode).
  static void _Shrinked(sf::Transform& t, float duration, bool onParent, std::function<void()> onComplete);
};

}  // namespace squadfire::Anim
