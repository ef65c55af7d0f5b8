// Scene: owns every scene object. Creates and destroys them (destruction is deferred to the end of
// the frame), finds them, delivers named messages, and runs the component hooks in the order the
// main loop asks for.
//
// It keeps lists so that nothing walks every component: each component under its exact type
// (lookups by type read those, in creation order: object, then component), the live components
// per hook their type overrides (a phase calls only those, in creation order), and the objects by
// tag. A component or object that goes leaves a hole in its lists, squeezed out once holes are
// many. Main thread only.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/ComponentList.h"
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
  std::size_t objectCount() const { return liveObjects_; }

  /// The first root (or descendant, by path "Root/Child") with this name; active or not.
  SceneObject* Find(std::string_view path) const;
  /// Every object with this tag, active in the hierarchy.
  std::vector<SceneObject*> AllTagged(std::string_view tag) const;

  /// First live component of type T in the scene (hidden objects too with includeInactive): the
  /// first object in creation order that has one, and its first. Reads the scene's per-type lists.
  template <class T>
  T* First(bool includeInactive = false) const {
    T* best = nullptr;
    ComponentKey bestKey{};
    ForEachTypeOf<T>([&](const ComponentList& list) {
      for (const ComponentList::Entry& e : list.entries()) {
        if (best && !(e.key < bestKey)) break;
        if (e.component && Listed(*e.component, includeInactive)) {
          best = SceneObject::Cast<T>(e.component);
          bestKey = e.key;
          break;
        }
      }
    });
    return best;
  }
  /// Every live component of type T, by object in creation order, then by component order.
  template <class T>
  std::vector<T*> All(bool includeInactive = false) const {
    std::vector<T*> out;
    All(out, includeInactive);
    return out;
  }
  /// The same into `out` (cleared first), without allocating once `out` is big enough.
  template <class T>
  void All(std::vector<T*>& out, bool includeInactive = false) const {
    out.clear();
    int lists = 0;
    gathered_.clear();
    ForEachTypeOf<T>([&](const ComponentList& list) {
      ++lists;
      for (const ComponentList::Entry& e : list.entries()) {
        if (e.component && Listed(*e.component, includeInactive)) gathered_.push_back(e);
      }
    });
    // Several types of T (the kinds of collider, say) each come in order; together they are sorted.
    if (lists > 1) {
      std::sort(gathered_.begin(), gathered_.end(),
                [](const ComponentList::Entry& a, const ComponentList::Entry& b) { return a.key < b.key; });
    }
    for (const ComponentList::Entry& e : gathered_) out.push_back(SceneObject::Cast<T>(e.component));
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
  friend class Component;
  void Register(Component& c);
  void Unregister(Component& c);
  /// Keeps the per-hook lists to the components that are live (enabled, object active).
  void TrackLive(Component& c);
  void MarkDestroy(SceneObject& o);
  void Delete(SceneObject* object);
  void Bury(SceneObject& o);
  void Detached(Component& c) { removals_.emplace_back(&c); }
  /// Files `o` under `tag` (it is under its old tag until then).
  void Retag(SceneObject& o, const std::string& tag);
  void FileUnderTag(SceneObject& o, const std::string& tag);
  void UnfileFromTag(SceneObject& o);
  void RemoveDetached();
  /// The live components of `list` now (the phases call what was live when they began).
  std::vector<Component*>& Snapshot(const ComponentList& list, std::vector<Component*>& into) const;
  static bool Listed(const Component& c, bool includeInactive) {
    const SceneObject& o = c.object();
    return !c.removePending_ && !o.destroyPending_ && (includeInactive || o.shown_);
  }
  /// Calls `visit` with the list of each component type in the scene that is a T.
  template <class T, class F>
  void ForEachTypeOf(F&& visit) const {
    for (const ComponentList& list : byType_) {
      if (list.empty()) continue;
      if (Component* sample = list.Sample(); SceneObject::Is<T>(*sample)) visit(list);
    }
  }

  Runtime* runtime_;
  // Creation order; a destroyed object leaves a hole (keeping its number) until holes are many.
  struct ObjectSlot {
    std::uint64_t number;
    std::unique_ptr<SceneObject> object;
  };
  std::vector<ObjectSlot> objects_;
  std::size_t objectHoles_ = 0;
  std::size_t liveObjects_ = 0;
  std::vector<std::unique_ptr<SceneObject>> graveyard_;  // deleted this flush; freed at its end
  std::vector<Transform*> roots_;
  std::uint64_t objectsMade_ = 0;
  std::uint64_t componentsMade_ = 0;
  // Every component by exact type (ComponentType::index()), by object then component order.
  std::vector<ComponentList> byType_;
  mutable std::vector<ComponentList::Entry> gathered_;
  // Objects by tag, each list in creation order.
  struct TagHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::vector<SceneObject*>, TagHash, std::equal_to<>> tagged_;
  // Live components by hook, in creation order; starts_ holds those not yet started.
  ComponentList starts_, frames_, steps_;
  std::vector<Component*> snapshot_;
  std::vector<SceneObject*> destroyQueue_;
  std::vector<Ref<Component>> removals_;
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
