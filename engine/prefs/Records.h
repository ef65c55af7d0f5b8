// Records: plain structs turned into JSON text and back (the game's profile is one, kept as a
// string in the preferences store). Declare a record once, next to its struct and in the same
// namespace, listing its members in declaration order:
//
//   struct Profile { int level = 1; float volume = 1; std::string name; std::vector<int> hats; };
//   SF_RECORD(Profile, level, volume, name, hats)
//
// ToJson writes the members in the order listed ({"level":1,"volume":1.0,"name":"","hats":[]}).
// FromJson reads them back: a member missing from the text keeps the value of a default-made
// record; malformed text, a non-object, or a member of the wrong type is a warning, false, and
// the output left untouched. Members may be numbers, bools, strings, containers of these, or other
// records. Up to 64 members. Any thread (no shared state).
#pragma once

#include <concepts>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/core/BoundedJson.h"
#include "engine/core/Log.h"
#include "engine/prefs/FloatNumber.h"

namespace sf {

namespace record_detail {

/// Thrown (and caught by FromJson) when a record's JSON is not an object.
struct NotAnObject : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A member as stored: floats as their shortest decimal, everything else as is.
template <typename V>
const V& Stored(const V& v) {
  return v;
}
inline double Stored(float v) { return FloatToJsonNumber(v); }

template <typename J>
concept Json = std::same_as<J, nlohmann::json> || std::same_as<J, nlohmann::ordered_json>;

}  // namespace record_detail

/// Text of `record` as compact JSON, members in the order its SF_RECORD lists them.
template <typename T>
std::string ToJson(const T& record) {
  nlohmann::ordered_json j = record;
  return j.dump(-1, ' ', /*ensure_ascii=*/false, nlohmann::ordered_json::error_handler_t::replace);
}

/// Reads `text` into `out`. On malformed input: a warning, false, and `out` untouched.
template <typename T>
bool FromJson(std::string_view text, T& out) {
  nlohmann::ordered_json j;
  std::string error;
  if (!ParseBoundedJson(text, j, error)) {
    Log::Warning("record: the text " + error + "; kept the old values");
    return false;
  }
  try {
    T parsed{};
    from_json(j, parsed);
    out = std::move(parsed);
    return true;
  } catch (const std::exception& e) {
    Log::Warning(std::string("record: cannot read JSON (") + e.what() + "); kept the old values");
    return false;
  }
}

}  // namespace sf

// Per-member steps of SF_RECORD (names are fixed by the parameters of the functions it defines).
#define SF_RECORD_MEMBER_TO(member) sf_json[#member] = ::sf::record_detail::Stored(sf_record.member);
#define SF_RECORD_MEMBER_FROM(member) \
  if (auto sf_it = sf_json.find(#member); sf_it != sf_json.end()) sf_it->get_to(sf_record.member);

/// Makes `Type` a record with the listed members (declaration order). Use at namespace scope, in
/// the namespace of `Type`.
#define SF_RECORD(Type, ...)                                                                         \
  template <::sf::record_detail::Json SfJson>                                                        \
  inline void to_json(SfJson& sf_json, const Type& sf_record) {                                      \
    sf_json = SfJson::object();                                                                      \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SF_RECORD_MEMBER_TO, __VA_ARGS__))                      \
  }                                                                                                  \
  template <::sf::record_detail::Json SfJson>                                                        \
  inline void from_json(const SfJson& sf_json, Type& sf_record) {                                    \
    if (!sf_json.is_object()) throw ::sf::record_detail::NotAnObject(#Type " is not a JSON object"); \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(SF_RECORD_MEMBER_FROM, __VA_ARGS__))                    \
  }
