// Whole-number arithmetic that stops at the ends of int instead of overflowing. Values read back
// from files (a profile edited by hand) can sit anywhere in int's range, and a sum or product
// that wrapped round would turn a rich player poor or a last level into a negative one; a time
// near the ends of 64 bits moved into a time zone would likewise wrap to the other end of history.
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

/// a + b for 64-bit values (times in milliseconds read from files), held at the nearest end of
/// their range when it would leave it.
constexpr std::int64_t AddSaturated(std::int64_t a, std::int64_t b) {
  std::int64_t sum = 0;
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
}

}  // namespace sf
