#include "engine/effects/EffectFieldForms.h"

#include <nlohmann/json.hpp>

namespace sf {

bool ReadFloatRange(const nlohmann::json& value, FieldReader& reader, FloatRange& out, std::string& /*error*/) {
  if (value.is_array()) {
    // [min, max] is the loader's two-number form; its warning says what a bad array lacks.
    Vec2 ends{0};
    if (!reader.Read(value, ends)) return false;
    out = {ends.x, ends.y};
    return true;
  }
  float constant = 0;
  if (!reader.Read(value, constant)) return false;
  out = {constant, constant};
  return true;
}

bool ReadColorRange(const nlohmann::json& value, FieldReader& reader, ColorRange& out, std::string& error) {
  // A colour is itself an array of numbers (or a string), so two colours are told apart by their
  // first element: a pair whose first element is not a number.
  const bool pair = value.is_array() && !value.empty() && !value[0].is_number();
  if (!pair) {
    Color color;
    if (!reader.Read(value, color)) return false;
    out = {color, color};
    return true;
  }
  if (value.size() != 2) {
    error = "a colour range is a colour or [colourA, colourB], got an array of " + std::to_string(value.size());
    return false;
  }
  Color a, b;
  if (!reader.Read(value[0], a) || !reader.Read(value[1], b)) return false;
  out = {a, b};
  return true;
}

}  // namespace sf
