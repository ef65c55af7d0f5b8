// Makes the physics components known to prefabs by name: "RigidBody", "BoxCollider",
// "SphereCollider" and "CapsuleCollider". The physics world does it when it is made.
#pragma once

namespace sf {

/// Registers the physics component types with the component registry (once; later calls do nothing).
void RegisterPhysicsComponents();

}  // namespace sf
