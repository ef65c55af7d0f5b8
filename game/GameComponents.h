// Makes every game component type known to the prefab loader by its class name.
#pragma once

namespace squadfire {

/// Idempotent; the game's executable and tests call it before loading any game asset.
void RegisterGameComponents();

// One registration function per area; each lives in its own folder.
void RegisterCoreComponents();
void RegisterSessionComponents();
void RegisterScreenFlowComponents();
void RegisterServiceComponents();

}  // namespace squadfire
