// ComponentRegistry: the component types a prefab may name, by name. Component types register
// once (usually from the module or game start-up that owns them):
//   ComponentRegistry::Register<Button>("Button");
// The registry is process-wide, like the type records it points at. Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/SceneObject.h"

namespace sf {

class ComponentRegistry {
 public:
  /// Makes T known to prefabs as `name` (also T's ComponentType name, on its first registration).
  /// A name taken by another type is an error line and is not changed; a second name for the same
  /// type is an alias.
  template <class T>
  static void Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "only components can be registered");
    static_assert(!std::is_abstract_v<T> && std::is_default_constructible_v<T>,
                  "a prefab component type must be default-constructible");
    RegisterType(TypeOf<T>(), std::move(name));
  }
  /// Registers an already known type record under `name` (see Register).
  static void RegisterType(ComponentType& type, std::string name);

  /// The type registered as `name`, or nullptr.
  static const ComponentType* Find(std::string_view name);
  /// Every registered name, sorted.
  static std::vector<std::string> Names();

  /// A default-made component of `type`, never attached to an object, kept to answer "is this type
  /// a kind of X" while a prefab is checked. Nullptr for a type that cannot be made.
  static const Component* Prototype(const ComponentType& type);
};

}  // namespace sf
