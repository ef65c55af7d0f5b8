/*
 * Delays actions by running one coroutine per request on a shared component. The static entry
 * points first make sure that component exists, then start Wait on it, which sleeps on the chosen
 * clock and calls the action. The instance and the log latch live in run-scoped statics.
 */
#include "game/core/Chronos.h"

#include "engine/scene/Scene.h"
#include "game/core/RunScoped.h"
#include "game/core/Vesk.h"

namespace squadfire {

namespace {
struct ChronosStatics {
  sf::Ref<Chronos> instance;
  bool chronosInit = false;
};
ChronosStatics& statics() {
  static RunScoped<ChronosStatics> s;
  return s.Get();
}
}  // namespace

Chronos* Chronos::instance() { return statics().instance.Get(); }

void Chronos::Created() {
  ChronosStatics& s = statics();
  // A second Chronos removes its whole object and leaves the first registered, so pending waits
  // stay on one host.
  if (s.instance && s.instance.Get() != this) {
    scene().Destroy(&object());
    return;
  }
  s.instance = this;
}

void Chronos::CheckInit() {
  if (statics().instance) return;
  Vesk::Log("Chronos usage detected!!");
  Vesk::Log("Chronos Init...");
  sf::Runtime* runtime = sf::Runtime::Current();
  // Without a runtime no instance is made, and the callers then drop the action.
  if (!runtime) return;
  sf::SceneObject& o = runtime->scene().CreateObject("[UTILITY]Chronos");
  o.SetHiddenInHierarchy(true);
  o.Attach<Chronos>();  // its Created() stores it
}

void Chronos::IsInitDone() {
  ChronosStatics& s = statics();
  if (s.chronosInit) return;
  Vesk::Log("Chronos Init Done!");
  s.chronosInit = true;
}

// Parameters are taken by value because a coroutine outlives the call that started it; references
// could dangle by the time it resumes.
sf::Routine Chronos::Wait(std::function<void()> action, float delay, bool realTime) {
  if (realTime) {
    co_await sf::WaitRealSeconds{delay};
  } else {
    co_await sf::WaitSeconds{delay};
  }
  IsInitDone();
  if (action) action();
}

void Chronos::WaitOnSecond(std::function<void()> action, float delay) {
  CheckInit();
  if (Chronos* c = instance()) c->StartRoutine(c->Wait(std::move(action), delay, false));
}

void Chronos::WaitOnRealtimeSecond(std::function<void()> action, float delay) {
  CheckInit();
  if (Chronos* c = instance()) c->StartRoutine(c->Wait(std::move(action), delay, true));
}

}  // namespace squadfire
