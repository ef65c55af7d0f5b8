#include "engine/physics/PhysicsWorld.h"

namespace sf {

PhysicsWorld::PhysicsWorld(Runtime& runtime) : runtime_(runtime) { (void)runtime_; }
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step(float) {}
void PhysicsWorld::DispatchEvents() {}

}  // namespace sf
