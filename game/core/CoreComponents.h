// Registration of the components of game/core/ (the game-wide helpers) with the prefab loader.
#pragma once

namespace squadfire {

/// Makes Chronos known to the prefab loader by their class names.
void RegisterCoreComponents();

}  // namespace squadfire
