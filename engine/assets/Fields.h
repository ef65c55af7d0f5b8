// Fields: how a component type declares the fields a prefab may set. From the type's
// `static void Describe(ComponentType& type)`:
//   AddField(type, "speed", &Enemy::speed);
//   AddField(type, "target", &Enemy::target);      // Ref<Transform>
//   AddField(type, "coinPrefab", &Enemy::coin);    // std::shared_ptr<const Prefab>
//   AddField(type, "count", &Group::count, Group::kCountRange);  // int, float or double in a range
// Supported member types: bool, int, float, double, std::string, enums (as int), Vec2, Vec3, Vec4,
// Quat, Color, Ref<SceneObject>, Ref<Transform>, Ref<any component type>, std::shared_ptr<const A>
// for any asset type A (one with A::kExtension), and std::vector of each. Another type is a
// compile error. The JSON forms are in engine/assets/PrefabFormat.md.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>

#include "engine/assets/FieldReader.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/FieldRange.h"

namespace sf {

/// Declares `member` of component type T as the prefab field `name`.
template <class T, class V>
void AddField(ComponentType& type, std::string name, V T::*member) {
  static_assert(std::is_base_of_v<Component, T>, "fields belong to component types");
  static_assert(std::is_default_constructible_v<V>, "a field type must be default-constructible");
  type.AddFieldBinding(
      {std::move(name), [member](Component& component, const nlohmann::json& value, FieldReader& reader) {
         V read{};
         if (!reader.Read(value, read)) return false;
         // While a prefab is checked the component is a scratch instance: leave it alone.
         if (!reader.checking()) static_cast<T&>(component).*member = std::move(read);
         return true;
       }});
}

/// Declares the number `member` of component type T as the prefab field `name`, taking only
/// values in `range`: one outside it does not fit the field, and the prefab is refused.
template <class T, class V>
void AddField(ComponentType& type, std::string name, V T::*member, FieldRange range) {
  static_assert(std::is_base_of_v<Component, T>, "fields belong to component types");
  static_assert(std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, double>,
                "a range bounds a number field");
  FieldBinding binding{std::move(name),
                       [member, range](Component& component, const nlohmann::json& value, FieldReader& reader) {
                         V read{};
                         if (!reader.Read(value, read)) return false;
                         if (!range.Admits(static_cast<double>(read))) return reader.RefuseOutside(value, range);
                         if (!reader.checking()) static_cast<T&>(component).*member = read;
                         return true;
                       },
                       range};
  type.AddFieldBinding(std::move(binding));
}

}  // namespace sf
