// Registration of the road's gates, panels and scenery markers with the prefab loader.
#pragma once

namespace squadfire {

/// Registers Multiplier, Gate, RaycastAlignerNoOverlap and SpawnCircle by their class names;
/// idempotent.
void RegisterGateComponents();

}  // namespace squadfire
