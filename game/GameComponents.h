// The game library's entry point for the prefab loader: every game component type, by class name.
#pragma once

namespace squadfire {

/// Registers the components of every game folder; idempotent. The executable, tests and
/// benchmarks call it before loading any game asset.
void RegisterGameComponents();

}  // namespace squadfire
