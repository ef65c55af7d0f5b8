// CustomField: prefab fields whose JSON form the asset loader does not know by itself (an enum
// written by name, a range, an optional colour, a box), declared from a component's Describe():
//   AddCustomField(type, "startSize", &ParticleEffect::startSize, &ReadFloatRange);
// The read function turns the field's JSON value into the member's type:
//   bool Read(const nlohmann::json& value, FieldReader& reader, V& out, std::string& error);
// It may hand the forms the loader knows to `reader` (whose failures are warned about with the
// prefab, object, component and field), or fail with its own `error`, which is warned about here
// with the component type and the field. Either way a failed field makes the prefab load as
// nothing, the loader's rule for every value that does not fit. While a prefab is checked the
// value is read and dropped, as AddField does. Main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/assets/FieldReader.h"
#include "engine/scene/ComponentType.h"

namespace sf {

/// Warns that field `field` of component type `type` could not be read, and why.
void ReportFieldError(const ComponentType& type, std::string_view field, std::string_view error);

/// Declares `member` of component type T as the prefab field `name`, read by `read` (see above).
template <class T, class V, class Read>
void AddCustomField(ComponentType& type, std::string name, V T::*member, Read read) {
  static_assert(std::is_base_of_v<Component, T>, "fields belong to component types");
  static_assert(std::is_default_constructible_v<V>, "a field type must be default-constructible");
  // The type record lives for the whole process; by the time a prefab is read it carries the
  // registered name, which the warning wants (a prototype component has no type of its own).
  auto apply = [record = &type, field = name, member, read = std::move(read)](
                   Component& component, const nlohmann::json& value, FieldReader& reader) {
    V out{};
    std::string error;
    if (!read(value, reader, out, error)) {
      if (!error.empty()) ReportFieldError(*record, field, error);
      return false;
    }
    if (!reader.checking()) static_cast<T&>(component).*member = std::move(out);
    return true;
  };
  type.AddFieldBinding({std::move(name), std::move(apply)});
}

}  // namespace sf
