/*
 * Binds each physics component class to its prefab name, a single time however many worlds are
 * made.
 */
#include "engine/physics/PhysicsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"

namespace sf {

void RegisterPhysicsComponents() {
  // A function-local static is initialised once, even with concurrent first callers, so the lambda
  // cannot register the types twice.
  static const bool registered = [] {
    ComponentRegistry::Register<RigidBody>("RigidBody");
    ComponentRegistry::Register<BoxCollider>("BoxCollider");
    ComponentRegistry::Register<SphereCollider>("SphereCollider");
    ComponentRegistry::Register<CapsuleCollider>("CapsuleCollider");
    return true;
  }();
  (void)registered;
}

}  // namespace sf
