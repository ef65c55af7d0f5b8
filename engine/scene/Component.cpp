/*
 * Works out whether a component is live, delivers Shown() or Hidden() when that changes, and hands
 * routines to the runtime's scheduler with the component as owner.
 */
#include "engine/scene/Component.h"

#include "engine/core/Runtime.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace sf {

Transform& Component::transform() const { return object_->transform(); }
Scene& Component::scene() const { return object_->scene(); }
Runtime& Component::runtime() const { return object_->scene().runtime(); }

bool Component::Live() const { return enabled_ && object_ && object_->shown(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  RefreshLive();
}

void Component::RefreshLive() {
  object_->scene().TrackLive(*this);
  const bool now = Live() && !removePending_;
  if (now == live_) return;
  // Stored before the hook runs: if Shown() calls SetEnabled(false), the nested call sees live_
  // true and still delivers Hidden().
  live_ = now;
  if (now) {
    Shown();
  } else {
    // Routines belong to the object: hiding it ends them (disabling the component alone does not).
    if (!object_->shown()) StopAllRoutines();
    Hidden();
  }
}

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!object_->shown()) {
    Log::Error("routine not started: object \"" + object_->name() + "\" is not active");
    return {};
  }
  return runtime().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle) runtime().routines().Stop(handle);
}

void Component::StopAllRoutines() {
  // Scene::Delete() calls this for each component even in a scene without a runtime, where
  // runtime() would assert.
  if (object_->scene().hasRuntime()) runtime().routines().StopAllOf(this);
}

}  // namespace sf
