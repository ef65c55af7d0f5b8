#include "game/GameComponents.h"

#include "game/gameplay/GateComponents.h"
#include "game/gameplay/RecruitComponents.h"
#include "game/gameplay/SquadControlComponents.h"

namespace squadfire {

void RegisterGameComponents() {
  static const bool done = [] {
    RegisterCoreComponents();
    RegisterSessionComponents();
    RegisterScreenFlowComponents();
    RegisterServiceComponents();
    RegisterSquadControlComponents();
    RegisterRecruitComponents();
    RegisterGateComponents();
    return true;
  }();
  (void)done;
}

}  // namespace squadfire
