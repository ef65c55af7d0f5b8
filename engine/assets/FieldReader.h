// FieldReader: reads one designer-set field from its prefab JSON into a C++ value, resolving
// references to objects of the same prefab and to other assets. The bindings AddField makes
// (engine/assets/Fields.h) call it in one of two modes:
//   - checking, while a prefab loads: values are parsed and references checked against the
//     definition, nothing is assigned and no other asset is loaded;
//   - creating an instance: references resolve to the new objects, asset references load (a
//     missing asset is the store's warning and leaves the field empty), the value is assigned.
// The JSON forms of every field type are in engine/assets/PrefabFormat.md. Main thread only.
#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/assets/AssetStore.h"
#include "engine/math/Math.h"
#include "engine/scene/FieldRange.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

namespace sf {

/// Whether a component is of the kind a reference field holds.
using ComponentTest = bool (*)(const Component&);

/// Finds the targets of in-prefab references: in a definition while checking, among the new
/// objects while creating.
class RefResolver {
 public:
  virtual ~RefResolver() = default;
  /// Whether `path` names an object; `out` is it (nullptr while checking). False sets `error`.
  virtual bool FindObject(std::string_view path, SceneObject*& out, std::string& error) = 0;
  /// Whether the object at `path` has a component of type `named` (of any type when null) that
  /// passes `fits`; `out` is the first such (nullptr while checking). False sets `error`.
  virtual bool FindComponent(std::string_view path, const ComponentType* named, ComponentTest fits, Component*& out,
                             std::string& error) = 0;
};

namespace detail {
template <class V>
struct IsRef : std::false_type {};
template <class U>
struct IsRef<Ref<U>> : std::true_type {};
template <class V>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};
template <class V>
struct IsAssetPtr : std::false_type {};
template <class A>
requires requires { A::kExtension; }
struct IsAssetPtr<std::shared_ptr<const A>> : std::true_type {};
template <class V>
inline constexpr bool kIsBasicField =
    std::is_same_v<V, bool> || std::is_same_v<V, int> || std::is_same_v<V, float> || std::is_same_v<V, double> ||
    std::is_same_v<V, std::string> || std::is_same_v<V, Vec2> || std::is_same_v<V, Vec3> || std::is_same_v<V, Vec4> ||
    std::is_same_v<V, Quat> || std::is_same_v<V, Color>;
template <class V>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

class FieldReader {
 public:
  /// `where` names the prefab, object and component for warnings.
  FieldReader(AssetStore& store, RefResolver& resolver, bool checking, std::string where)
      : store_(store), resolver_(resolver), checking_(checking), where_(std::move(where)) {}

  /// True while a prefab is being checked: bindings must not assign.
  bool checking() const { return checking_; }
  /// Names the field being read, for warnings.
  void SetField(std::string name) { field_ = std::move(name); }

  /// Reads `value` into `out`. False, after a warning naming the prefab, object, component and
  /// field, when the value does not fit the type or a reference has no target.
  template <class V>
  bool Read(const nlohmann::json& value, V& out) {
    if (ReadValue(value, out)) return true;
    Report();
    return false;
  }

  /// Reports that `value` lies outside the field's `range`; returns false.
  bool RefuseOutside(const nlohmann::json& value, const FieldRange& range);

 private:
  template <class V>
  bool ReadValue(const nlohmann::json& value, V& out) {
    if constexpr (detail::kIsBasicField<V>) {
      return ReadBasic(value, out);
    } else if constexpr (std::is_enum_v<V>) {
      int number = 0;
      if (!ReadBasic(value, number)) return false;
      out = static_cast<V>(number);
      return true;
    } else if constexpr (detail::IsRef<V>::value) {
      return ReadRef(value, out);
    } else if constexpr (detail::IsAssetPtr<V>::value) {
      return ReadAsset(value, out);
    } else if constexpr (detail::IsVector<V>::value) {
      return ReadVector(value, out);
    } else {
      static_assert(detail::kAlwaysFalse<V>, "this field type cannot be set from a prefab");
      return false;
    }
  }

  template <class U>
  bool ReadRef(const nlohmann::json& value, Ref<U>& out) {
    constexpr bool kObject = std::is_same_v<U, SceneObject> || std::is_same_v<U, Transform>;
    static_assert(kObject || std::is_base_of_v<Component, U>,
                  "a Ref field holds an object, a transform or a component");
    std::string path, component;
    bool empty = false;
    if (!ReadRefForm(value, !kObject, path, component, empty)) return false;
    out = Ref<U>();
    if (empty) return true;
    if constexpr (kObject) {
      SceneObject* object = nullptr;
      if (!resolver_.FindObject(path, object, error_)) return false;
      if constexpr (std::is_same_v<U, SceneObject>) {
        out = Ref<U>(object);
      } else {
        out = Ref<U>(object ? &object->transform() : nullptr);
      }
    } else {
      Component* found = nullptr;
      if (!FindComponent(path, component, &Fits<U>, found)) return false;
      out = Ref<U>(found ? dynamic_cast<U*>(found) : nullptr);
    }
    return true;
  }

  template <class A>
  bool ReadAsset(const nlohmann::json& value, std::shared_ptr<const A>& out) {
    std::string path;
    bool empty = false;
    if (!ReadAssetForm(value, path, empty)) return false;
    out.reset();
    // Loading waits for instantiation: a prefab may refer to itself, and a missing asset elsewhere
    // does not make this prefab malformed.
    if (!empty && !checking_) out = store_.Load<A>(path);
    return true;
  }

  template <class E, class A>
  bool ReadVector(const nlohmann::json& value, std::vector<E, A>& out) {
    std::size_t count = 0;
    if (!ArraySize(value, count)) return false;
    std::vector<E, A> read;
    read.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
      E item{};
      if (!ReadValue(Element(value, i), item)) {
        error_ = "item " + std::to_string(i) + ": " + error_;
        return false;
      }
      read.push_back(std::move(item));
    }
    out = std::move(read);
    return true;
  }

  template <class U>
  static bool Fits(const Component& c) {
    if constexpr (std::is_base_of_v<U, Component>) {
      return true;  // Ref<Component>: any component fits
    } else {
      return dynamic_cast<const U*>(&c) != nullptr;
    }
  }

  bool ReadBasic(const nlohmann::json& value, bool& out);
  bool ReadBasic(const nlohmann::json& value, int& out);
  bool ReadBasic(const nlohmann::json& value, float& out);
  bool ReadBasic(const nlohmann::json& value, double& out);
  bool ReadBasic(const nlohmann::json& value, std::string& out);
  bool ReadBasic(const nlohmann::json& value, Vec2& out);
  bool ReadBasic(const nlohmann::json& value, Vec3& out);
  bool ReadBasic(const nlohmann::json& value, Vec4& out);
  bool ReadBasic(const nlohmann::json& value, Quat& out);
  bool ReadBasic(const nlohmann::json& value, Color& out);
  bool ReadRefForm(const nlohmann::json& value, bool component, std::string& path, std::string& componentName,
                   bool& empty);
  bool ReadAssetForm(const nlohmann::json& value, std::string& path, bool& empty);
  bool FindComponent(const std::string& path, const std::string& componentName, ComponentTest fits, Component*& out);
  bool ArraySize(const nlohmann::json& value, std::size_t& count);
  static const nlohmann::json& Element(const nlohmann::json& value, std::size_t index);
  void Report() const;

  AssetStore& store_;
  RefResolver& resolver_;
  bool checking_;
  std::string where_;
  std::string field_;
  std::string error_;
};

}  // namespace sf
