// Registration of the squad controller.
#pragma once

namespace squadfire {

/// Makes PlayerControl known to the prefab loader; idempotent.
void RegisterSquadControlComponents();

}  // namespace squadfire
