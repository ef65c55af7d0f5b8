// Statics that belong to one run of the engine. The game's per-type statics (singletons, the
// delayed-action object) live for a run; tests and tools make several runtimes one after another
// in one process, and a new runtime must not see the last one's leftovers.
#pragma once

#include "engine/core/Runtime.h"

namespace squadfire {

/// Holds a value for the current runtime; reading it under another runtime resets it first.
template <class T>
class RunScoped {
 public:
  T& Get() {
    sf::Runtime* now = sf::Runtime::Current();
    if (now != owner_ || generation_ != Generation(now)) {
      owner_ = now;
      generation_ = Generation(now);
      value_ = T{};
    }
    return value_;
  }

 private:
  static unsigned long Generation(sf::Runtime* r) { return r ? r->generation() : 0; }
  sf::Runtime* owner_ = nullptr;
  unsigned long generation_ = 0;
  T value_{};
};

}  // namespace squadfire
