#include "game/GameComponents.h"

namespace squadfire {

void RegisterGameComponents() {
  static const bool done = [] {
    RegisterCoreComponents();
    RegisterSessionComponents();
    RegisterScreenFlowComponents();
    RegisterServiceComponents();
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
