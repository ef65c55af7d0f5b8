// Scene: owns every scene object. Creates and destroys them (destruction is deferred to the end of
// the frame), finds them, delivers named messages, and runs the component hooks in the order the
// main loop asks for. Main thread only.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/MessageArg.h"
#include "engine/scene/SceneObject.h"

namespace sf {

class Runtime;

class Scene {
 public:
  explicit Scene(Runtime* runtime = nullptr);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  /// The runtime this scene runs in (tests may run a bare scene: then it asserts).
  Runtime& runtime() const;
  bool hasRuntime() const { return runtime_ != nullptr; }

  /// A new active object, under `parent` or as the last root.
  SceneObject& CreateObject(std::string name, Transform* parent = nullptr);
  /// Asks for the destruction of `object` and its descendants at the end of the frame.
  void Destroy(SceneObject* object);
  /// Destroys now, outside the frame (teardown and scene loads only).
  void DestroyNow(SceneObject* object);

  const std::vector<Transform*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  /// The first root (or descendant, by path "Root/Child") with this name; active or not.
  SceneObject* Find(std::string_view path) const;
  /// Every object with this tag, active in the hierarchy.
  std::vector<SceneObject*> AllTagged(std::string_view tag) const;

  /// First live component of type T in the scene (hidden objects too with includeInactive).
  template <class T>
  T* First(bool includeInactive = false) const {
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->shown_)) continue;
      if (T* t = o->Get<T>()) return t;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> All(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& o : objects_) {
      if (o->destroyPending_ || (!includeInactive && !o->shown_)) continue;
      for (T* t : o->GetAll<T>()) out.push_back(t);
    }
    return out;
  }

  /// Calls every handler named `message` on `target`'s components, at once and in component
  /// order. With no receiver: an error line and nothing else. Returns the number of handlers run.
  int Send(SceneObject& target, std::string_view message, const MessageArg& arg = {});

  // --- main loop phases (see Runtime::RunFrame) ---
  void RunPhysicsSteps();
  void RunStarts();
  void RunFrames();
  /// Deferred destruction and component removal; the last phase of a frame.
  void FlushDestroyed();
  /// Destroys every root not kept across scene loads (scene load).
  void DestroyUnkept();

 private:
  friend class SceneObject;
  friend class Transform;
  void Register(Component* c) { components_.push_back(c); }
  void MarkDestroy(SceneObject& o);
  void Delete(SceneObject* object);
  std::vector<Component*> LiveSnapshot() const;

  Runtime* runtime_;
  std::vector<std::unique_ptr<SceneObject>> objects_;  // creation order
  std::vector<Transform*> roots_;
  std::vector<Component*> components_;  // every component, creation order
  std::vector<SceneObject*> destroyQueue_;
  bool removalPending_ = false;
  bool tearingDown_ = false;
};

/// Sends to a component's object.
inline int Send(Component& target, std::string_view message, const MessageArg& arg = {}) {
  return target.scene().Send(target.object(), message, arg);
}
inline int Send(SceneObject& target, std::string_view message, const MessageArg& arg = {}) {
  return target.scene().Send(target, message, arg);
}

}  // namespace sf
