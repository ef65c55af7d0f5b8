// TweenRecord: the state of one tween as the tween system keeps it. Internal to engine/tween.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenChannel.h"

namespace sf {

struct TweenRecord {
  std::uint64_t id = 0;
  // The target: exactly one of these is set. When it reads as empty the tween is dropped.
  Ref<SceneObject> object;
  Ref<Component> component;
  std::unique_ptr<TweenChannel> channel;
  std::function<void()> onComplete;

  double duration = 0;
  double delayLeft = 0;
  double elapsed = 0;       // time into the current play
  std::int64_t played = 0;  // plays finished so far
  int loops = 1;            // plays in all; -1 forever
  Repeat loopMode = Repeat::Restart;
  Ease ease = kDefaultEase;
  bool realTime = false;
  bool started = false;   // delay over, start value read
  bool finished = false;  // no longer advanced: completed, writing its end, killed or dropped

  bool TargetAlive() const { return object || component; }
  /// Whether the tween runs on `target`.
  bool On(const SceneObject& target) const { return object.Get() == &target; }
  bool On(const Component& target) const { return component.Get() == &target; }
};

}  // namespace sf
