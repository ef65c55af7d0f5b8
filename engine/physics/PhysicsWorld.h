// The physics world: mirrors bodies and colliders of the scene in a Bullet world.
#pragma once

namespace sf {

class Runtime;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: moved colliders' transforms go in, bodies' results come out, and the
  /// contacts and trigger overlaps that began are collected.
  void Step(float dt);
  /// Calls TriggerEntered / ContactBegan for what the last step collected.
  void DispatchEvents();

 private:
  Runtime& runtime_;
};

}  // namespace sf
