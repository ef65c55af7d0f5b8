// EnumField: an enum prefab field that designers may write by name ("Capsule", "Point") or by
// number (2). The names are the type's own, matched exactly; a name or number that is not one of
// them is a warning that lists the valid ones, and the field fails (so the prefab loads as
// nothing). Declared from a component's Describe():
//   AddEnumField(type, "kind", &Light::kind, {{"Directional", Light::Kind::Directional},
//                                             {"Point", Light::Kind::Point}});
// Main thread only.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/render/CustomField.h"

namespace sf {

/// One value of an enum and the name prefab files use for it.
template <class E>
struct EnumName {
  const char* name;
  E value;
};

/// An enum value as a plain number, for the non-template reader.
struct NamedNumber {
  std::string name;
  int number;
};

/// Reads a name from `names` or one of their numbers into `out`; false with `error` (or after the
/// reader's own warning, `error` left empty) otherwise.
bool ReadNamedNumber(const nlohmann::json& value, FieldReader& reader, const std::vector<NamedNumber>& names, int& out,
                     std::string& error);

/// Declares the enum `member` of T as the prefab field `name`, written as one of `names` or a number.
template <class T, class E>
void AddEnumField(ComponentType& type, std::string name, E T::*member,
                  std::type_identity_t<std::vector<EnumName<E>>> names) {
  static_assert(std::is_enum_v<E>, "AddEnumField is for enum fields");
  std::vector<NamedNumber> numbers;
  numbers.reserve(names.size());
  for (const EnumName<E>& n : names) numbers.push_back({n.name, static_cast<int>(n.value)});
  AddCustomField(
      type, std::move(name), member,
      [numbers = std::move(numbers)](const nlohmann::json& value, FieldReader& reader, E& out, std::string& error) {
        int number = 0;
        if (!ReadNamedNumber(value, reader, numbers, number, error)) return false;
        out = static_cast<E>(number);
        return true;
      });
}

}  // namespace sf
