// SceneObject: a named node of the scene with a transform, a tag, a layer, an active flag and the
// components it owns. Created and destroyed only through its Scene.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace sf {

class Scene;

/// The tag of an object nobody has tagged.
inline constexpr std::string_view kUntagged = "Untagged";

class SceneObject : public Lifetime {
 public:
  SceneObject(Scene& scene, std::string name);
  ~SceneObject();

  Scene& scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag);
  bool HasTag(std::string_view tag) const { return tag_ == tag; }
  /// 0..31; other values are clamped.
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    const int clamped = layer < 0 ? 0 : (layer > 31 ? 31 : layer);
    if (clamped != layer_) ++layerStamp_;
    layer_ = clamped;
  }
  /// Bumped on every change of any object's layer: a module that mirrors layers (the physics
  /// world's query index) reads them again only after one.
  static std::uint64_t layerStamp() { return layerStamp_; }

  /// The object's own flag.
  bool shownSelf() const { return shownSelf_; }
  /// Active and all ancestors active.
  bool shown() const { return shown_; }
  /// Shows or hides the object; hiding stops the routines of its components and its descendants'.
  void SetShown(bool active);

  /// Survives scene loads (only meaningful on roots).
  bool persistent() const { return persistent_; }
  void SetPersistent(bool keep) { persistent_ = keep; }
  /// Hidden from hierarchy listings (a utility object).
  bool hiddenInHierarchy() const { return hiddenInHierarchy_; }
  void SetHiddenInHierarchy(bool hidden) { hiddenInHierarchy_ = hidden; }
  /// Destruction has been asked for; the object still works until the end of the frame.
  bool destroyPending() const { return destroyPending_; }
  /// The object's place in creation order (larger: made later).
  std::uint64_t creationNumber() const { return creationNumber_; }

  // --- components ---
  /// Adds a component; its Created() runs at once, then Shown() if the object is active.
  template <class T, class... Args>
  T* Attach(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = owned.get();
    Adopt(std::move(owned), TypeOf<T>(), /*runCreated=*/true);
    return raw;
  }
  /// Adds without running Created() when !runCreated (the prefab loader sets fields first, then
  /// calls CompleteCreation). Nullptr for a type that cannot be made by name.
  Component* AttachOfType(const ComponentType& type, bool runCreated);
  /// Runs Created(), then Shown() if the component is live.
  void CompleteCreation(Component& component);

  template <class T>
  T* Get() const {
    for (auto& c : components_) {
      if (!c->removePending_ && Is<T>(*c)) return Cast<T>(c.get());
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetAll() const {
    std::vector<T*> out;
    for (auto& c : components_) {
      if (!c->removePending_ && Is<T>(*c)) out.push_back(Cast<T>(c.get()));
    }
    return out;
  }
  /// Whether `component` is a T. Asked of its type record, which remembers the answer: a lookup
  /// costs a table read, not a dynamic_cast, after the first component of each type.
  template <class T>
  static bool Is(const Component& component) {
    if constexpr (std::is_base_of_v<T, Component>) {
      return true;
    } else {
      const int slot = detail::LookupSlot<T>();
      const int cached = component.type().CachedIsA(slot);
      if (cached >= 0) return cached != 0;
      const bool is = dynamic_cast<const T*>(&component) != nullptr;
      component.type().CacheIsA(slot, is);
      return is;
    }
  }
  /// `component` as the T it is (Is<T> said so).
  template <class T>
  static T* Cast(Component* component) {
    if constexpr (std::is_base_of_v<Component, T>) {
      return static_cast<T*>(component);
    } else {
      return dynamic_cast<T*>(component);
    }
  }
  /// This object's or the first descendant's (depth first, in child order).
  template <class T>
  T* GetBelow(bool includeInactive = false) {
    T* found = nullptr;
    VisitSubtree(includeInactive, [&](SceneObject& o) {
      if (!found) found = o.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllBelow(bool includeInactive = false) {
    std::vector<T*> out;
    VisitSubtree(includeInactive, [&](SceneObject& o) {
      for (T* t : o.GetAll<T>()) out.push_back(t);
      return true;
    });
    return out;
  }
  /// This object's or the nearest ancestor's.
  template <class T>
  T* GetAbove() {
    for (Transform* t = &transform_; t; t = t->parent()) {
      if (T* c = t->object().Get<T>()) return c;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  /// Removes a component at the end of the frame (its Destroyed() runs then).
  void Detach(Component* component);

  /// Depth-first walk of this object and its descendants; `visit` returns false to stop.
  /// Hidden subtrees are skipped unless includeInactive.
  template <class F>
  bool VisitSubtree(bool includeInactive, F&& visit) {
    if (!includeInactive && !shown_) return true;
    if (!visit(*this)) return false;
    // The children as they were before the visit: a visitor may reparent or create children.
    // Most objects have a few, copied on the stack; a long list goes to the heap.
    const std::vector<Transform*>& children = transform_.children();
    constexpr std::size_t kOnStack = 16;
    if (children.size() <= kOnStack) {
      Transform* copy[kOnStack];
      const std::size_t n = children.size();
      std::copy(children.begin(), children.end(), copy);
      for (std::size_t i = 0; i < n; ++i) {
        if (!copy[i]->object().VisitSubtree(includeInactive, visit)) return false;
      }
      return true;
    }
    for (Transform* child : std::vector<Transform*>(children)) {
      if (!child->object().VisitSubtree(includeInactive, visit)) return false;
    }
    return true;
  }

 private:
  friend class Scene;
  friend class Transform;
  void Adopt(std::unique_ptr<Component> component, const ComponentType& type, bool runCreated);
  void RefreshActive(bool parentActive);
  void ExpireAll();

  Scene& scene_;
  Transform transform_;
  std::string name_;
  std::string tag_{kUntagged};
  int layer_ = 0;
  bool shownSelf_ = true;
  bool shown_ = true;
  bool persistent_ = false;
  bool hiddenInHierarchy_ = false;
  bool destroyPending_ = false;
  std::uint64_t creationNumber_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
  inline static std::uint64_t layerStamp_ = 0;
};

// --- type records -------------------------------------------------------------------------------

namespace detail {
template <class T>
concept Describable = requires(ComponentType& t) {
  T::Describe(t);
};
std::string DemangledName(const std::type_info& info);
// Whether T overrides a hook: &T::Frame names the class that declares the Frame that T has, which
// is Component itself unless some class on the way down overrides it. A hook declared out of reach
// (private) is taken as overridden.
template <class T>
constexpr bool OverridesStarted() {
  if constexpr (requires { &T::Started; }) {
    return !std::is_same_v<decltype(&T::Started), void (Component::*)()>;
  } else {
    return true;
  }
}
template <class T>
constexpr bool OverridesFrame() {
  if constexpr (requires { &T::Frame; }) {
    return !std::is_same_v<decltype(&T::Frame), void (Component::*)()>;
  } else {
    return true;
  }
}
template <class T>
constexpr bool OverridesPhysicsStep() {
  if constexpr (requires { &T::PhysicsStep; }) {
    return !std::is_same_v<decltype(&T::PhysicsStep), void (Component::*)()>;
  } else {
    return true;
  }
}
}  // namespace detail

template <class T>
ComponentType& TypeOf() {
  static ComponentType* type = [] {
    auto* t = new ComponentType(typeid(T), detail::DemangledName(typeid(T)));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
      t->make = [] { return std::unique_ptr<Component>(new T()); };
    }
    t->hooks = {detail::OverridesStarted<T>(), detail::OverridesFrame<T>(), detail::OverridesPhysicsStep<T>()};
    if constexpr (detail::Describable<T>) T::Describe(*t);
    return t;
  }();
  return *type;
}

}  // namespace sf
