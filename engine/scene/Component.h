// Component: a piece of behaviour or data on a scene object. Subclasses override the hooks they
// need; the scene calls them in the main loop's order (see engine/core/Runtime.h).
#pragma once

#include <cstdint>
#include <string>

#include "engine/routine/Routine.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"

namespace sf {

class SceneObject;
class Transform;
class Collider;
struct Contact;
class Runtime;
class Scene;

class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;

  // --- hooks ---
  /// Once, when the component is added or its object is created from an asset (fields are set).
  virtual void Created() {}
  /// Once, before the component's first frame (the first frame on which its object is active).
  virtual void Started() {}
  /// Each frame, while active and enabled.
  virtual void Frame() {}
  /// Each physics step, while active and enabled.
  virtual void PhysicsStep() {}
  /// When the component becomes live: its object active in the hierarchy and it enabled.
  virtual void Shown() {}
  /// When it stops being live (the object hidden, or the component disabled).
  virtual void Hidden() {}
  /// A collider entered a trigger volume of this object (either side is the trigger).
  virtual void TriggerEntered(Collider& /*other*/) {}
  /// A physical contact of this object's body with another collider began.
  virtual void ContactBegan(const Contact& /*contact*/) {}
  /// Once, before the component goes (its object destroyed or it removed).
  virtual void Destroyed() {}

  // --- placement ---
  SceneObject& object() const { return *object_; }
  Transform& transform() const;
  Scene& scene() const;
  Runtime& runtime() const;

  /// Whether the hooks run for this component (its object must also be active).
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  /// Active in the hierarchy and enabled.
  bool Live() const;

  const ComponentType& type() const { return *type_; }
  /// The component's place in creation order (larger: made later), over the whole scene.
  std::uint64_t creationNumber() const { return creationNumber_; }

  // --- routines ---
  /// Runs `routine` at once up to its first wait. Refused (error line, empty handle) when the
  /// object is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

 private:
  friend class SceneObject;
  void RefreshLive();
  friend class Scene;
  SceneObject* object_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool live_ = false;  // last Shown/Hidden state delivered
  bool removePending_ = false;
  bool inHookLists_ = false;  // listed by the scene as live for its phases
  std::uint64_t creationNumber_ = 0;
};

}  // namespace sf
