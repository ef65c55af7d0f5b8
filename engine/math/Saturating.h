// Whole-number arithmetic that stops at the ends of int instead of overflowing. Values read back
// from files (a profile edited by hand) can sit anywhere in int's range, and a sum or product
// that wrapped round would turn a rich player poor or a last level into a negative one.
// Any thread.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace sf {

/// a + b, held at the nearest end of int's range when it would leave it.
constexpr int AddSaturated(int a, int b) {
  const std::int64_t sum = static_cast<std::int64_t>(a) + b;
  return static_cast<int>(
      std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// a × b, held at the nearest end of int's range when it would leave it.
constexpr int MultiplySaturated(int a, int b) {
  const std::int64_t product = static_cast<std::int64_t>(a) * b;
  return static_cast<int>(
      std::clamp<std::int64_t>(product, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace sf
