// SingletonBehaviour<T>: the base of every manager. `T::Instance()` finds the one T of the loaded
// scene, or makes one on a new object "(singleton) T" kept across scene loads. Once a T's object
// has been destroyed, Instance() answers nothing for the rest of the run.
#pragma once

#include <atomic>
#include <mutex>
#include <string>

#include "engine/scene/Scene.h"
#include "game/core/RunScoped.h"

namespace squadfire {

template <class T>
class SingletonBehaviour : public sf::Component {
 public:
  /// The manager, found or created; nullptr once one has been destroyed.
  static T* Instance() {
    State& s = state();
    if (s.applicationIsQuitting) return nullptr;
    // Once found, the manager is read without the lock (game code asks every frame, from one
    // thread): the reference is written only before `found` is published, under the lock.
    if (s.found.load(std::memory_order_acquire)) {
      if (T* manager = s._instance.Get()) return manager;
    }
    std::lock_guard lock(_lock);
    sf::Runtime* runtime = sf::Runtime::Current();
    if (!runtime) return nullptr;
    if (!s._instance) {
      sf::Scene& scene = runtime->scene();
      auto found = scene.All<T>();
      s._instance = found.empty() ? nullptr : found.front();
      if (found.size() >= 2) {
        // Several in the scene: keep one, create nothing, leave the others alone.
        s._instance->object().SetPersistent(true);
      } else if (!s._instance) {
        sf::SceneObject& o = scene.CreateObject("(singleton) " + TypeName());
        s._instance = o.Attach<T>();
        o.SetPersistent(true);
      }
      s.found.store(s._instance.Get() != nullptr, std::memory_order_release);
    }
    return s._instance.Get();
  }

  /// Destruction handler of every manager: from now on Instance() answers nothing.
  void Destroyed() final { state().applicationIsQuitting = true; }

 private:
  struct State {
    sf::Ref<T> _instance;
    /// Set, after `_instance`, once a manager has been found or made.
    std::atomic<bool> found{false};
    bool applicationIsQuitting = false;
    State() = default;
    // A new run starts from a fresh State (RunScoped assigns one).
    State& operator=(State&& fresh) noexcept {
      _instance = fresh._instance;
      found.store(fresh.found.load(std::memory_order_relaxed), std::memory_order_release);
      applicationIsQuitting = fresh.applicationIsQuitting;
      return *this;
    }
  };
  static State& state() {
    static RunScoped<State> s;
    return s.Get();
  }
  static std::string TypeName() { return sf::TypeOf<T>().name(); }
  static inline std::mutex _lock;
};

}  // namespace squadfire
