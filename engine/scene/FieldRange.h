// FieldRange: the values a designer-set number field takes, declared with the field
// (AddField(type, "count", &Group::count, Group::kCountRange)). A field that sizes work (a length,
// a count, a spread) gets one, so a stage file cannot ask for a billion objects or a road that
// never ends: the prefab loader refuses a value outside it, like a mistyped one, naming the field
// and the range. The range is kept in the type's field table, where the loader reads it.
#pragma once

#include <sstream>
#include <string>

namespace sf {

struct FieldRange {
  double least = 0;
  double most = 0;

  /// Whether `value` lies in the range (a NaN never does).
  constexpr bool Admits(double value) const { return value >= least && value <= most; }

  /// "0 to 200".
  std::string Text() const {
    std::ostringstream out;
    out << least << " to " << most;
    return out.str();
  }
};

}  // namespace sf
