// Floats written to JSON files: a float widened to double prints as 0.10000000149011612; the
// number written instead is the shortest decimal that reads back as the very same float (0.1), so
// files stay readable by people and values survive a round trip exactly. Any thread.
#pragma once

#include <charconv>
#include <system_error>

namespace sf {

/// The double to store in JSON for `value`: the shortest decimal that converts back to `value`.
inline double FloatToJsonNumber(float value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  double shortest = 0;
  if (written.ec != std::errc() || std::from_chars(text, written.ptr, shortest).ec != std::errc()) {
    return static_cast<double>(value);
  }
  // Reading the decimal as a double and then narrowing rounds twice; fall back to the exact
  // widening in the rare case that lands on a neighbouring float.
  return static_cast<float>(shortest) == value ? shortest : static_cast<double>(value);
}

}  // namespace sf
