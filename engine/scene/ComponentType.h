// What the engine knows about one component type: its name, the named-message handlers it
// registered, the designer-set fields a prefab may fill, and how to create one.
//
// A component class may declare `static void Describe(ComponentType& type)`; it runs once, the
// first time the type is used, and registers messages (type.Message(...)) and fields
// (AddField(...) from engine/assets/Fields.h). ComponentRegistry::Register<T>("Name") makes the
// type known to the prefab loader by name.
#pragma once

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/FieldRange.h"
#include "engine/scene/MessageArg.h"

namespace sf {

class Component;
class SceneObject;
class FieldReader;

using MessageHandler = std::function<void(Component&, const MessageArg&)>;

/// Sets one designer-set field of a component from its prefab JSON value.
/// Returns false (and the reader has logged why) when the value does not fit the field.
using FieldApply = std::function<bool(Component&, const nlohmann::json&, FieldReader&)>;

struct FieldBinding {
  std::string name;
  FieldApply apply;
  /// The values a number field takes (engine/scene/FieldRange.h); none: any its type holds.
  std::optional<FieldRange> range;
};

namespace detail {
template <class A>
bool ReadMessageArg(const MessageArg& arg, A& out) {
  using V = std::remove_cvref_t<A>;
  if constexpr (std::is_same_v<V, float>) {
    if (arg.Holds<float>()) return out = arg.As<float>(), true;
    if (arg.Holds<int>()) return out = static_cast<float>(arg.As<int>()), true;
    return false;
  } else if constexpr (std::is_same_v<V, Transform*>) {
    if (!arg.Holds<Ref<Transform>>()) return false;
    out = arg.As<Ref<Transform>>().Get();
    return true;
  } else {
    if (!arg.Holds<V>()) return false;
    out = arg.As<V>();
    return true;
  }
}
}  // namespace detail

/// Which of the per-frame hooks a component type overrides: the scene calls only those.
struct ComponentHooks {
  bool started = true;
  bool frame = true;
  bool physicsStep = true;
  bool any() const { return started || frame || physicsStep; }
};

namespace detail {
/// A number of its own for every type a lookup asks for (Get<T>, All<T>): the index of the
/// answer in each component type's cache.
int NextLookupSlot();
template <class T>
int LookupSlot() {
  static const int slot = NextLookupSlot();
  return slot;
}
}  // namespace detail

class ComponentType {
 public:
  explicit ComponentType(std::type_index id, std::string name);

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  std::type_index id() const { return id_; }

  /// Registers a handler for message `message`. Handlers take no argument (any argument sent is
  /// ignored) or one of int, float, bool, Vec3, Ref<Transform>, Transform*. An argument of
  /// another kind is an error line and the handler is not called.
  template <class T>
  void Message(std::string message, void (T::*fn)()) {
    messages_[std::move(message)] = [fn](Component& c, const MessageArg&) { (static_cast<T&>(c).*fn)(); };
  }
  template <class T, class A>
  void Message(std::string message, void (T::*fn)(A)) {
    std::string copy = message;
    messages_[std::move(message)] = [fn, copy](Component& c, const MessageArg& arg) {
      std::remove_cvref_t<A> value{};
      if (!detail::ReadMessageArg(arg, value)) {
        Log::Error("message \"" + copy + "\" got an argument of kind " + arg.KindName() + " it cannot take");
        return;
      }
      (static_cast<T&>(c).*fn)(value);
    };
  }

  const MessageHandler* FindMessage(std::string_view message) const {
    if (messages_.empty()) return nullptr;
    auto it = messages_.find(message);
    return it == messages_.end() ? nullptr : &it->second;
  }

  void AddFieldBinding(FieldBinding field) { fields_.push_back(std::move(field)); }
  const std::vector<FieldBinding>& fields() const { return fields_; }

  /// Makes a new component of this type (empty for abstract types); used by the prefab loader.
  std::function<std::unique_ptr<Component>()> make;
  /// The hooks the type overrides (set by TypeOf<T>(); all of them for a type made otherwise).
  ComponentHooks hooks;

  /// A dense number of this type record (per-type tables index by it).
  int index() const { return index_; }
  /// The cached answer to "is a component of this type a T?" for lookup slot `slot`: 1 yes, 0 no,
  /// -1 not asked yet. A component's type record is its exact type's, so one answer holds for all.
  int CachedIsA(int slot) const {
    return static_cast<std::size_t>(slot) < isA_.size() ? isA_[static_cast<std::size_t>(slot)] : -1;
  }
  void CacheIsA(int slot, bool is) const {
    if (static_cast<std::size_t>(slot) >= isA_.size()) isA_.resize(static_cast<std::size_t>(slot) + 1, -1);
    isA_[static_cast<std::size_t>(slot)] = is ? 1 : 0;
  }
  /// How many type records exist (one past the largest index).
  static int count();

 private:
  std::type_index id_;
  int index_;
  mutable std::vector<signed char> isA_;
  std::string name_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, MessageHandler, NameHash, std::equal_to<>> messages_;
  std::vector<FieldBinding> fields_;
};

/// The type record of T, built (and T::Describe run) on first use.
template <class T>
ComponentType& TypeOf();

}  // namespace sf
