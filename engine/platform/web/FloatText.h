// FloatText: floating-point numbers to text and back, in the forms of std::to_chars and
// std::from_chars (shortest text that reads back exactly; the general format, no leading space or
// '+', '.' as the decimal point whatever the locale). The web build's C++ library lacks the
// floating-point forms of those two; its <charconv> (engine/platform/web/include) provides them
// through these. Plain C library calls only, so the desktop build tests them against its own
// library. Any thread.
#pragma once

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>

namespace sf::web {

/// Reads a whole text as a T, rounding once (a float read through a double may round twice).
template <typename T>
T ReadWhole(const char* text) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

/// Writes the shortest "%g" text of `value` that reads back exactly ("inf", "-inf", "nan").
template <typename T>
std::to_chars_result ShortestText(char* first, char* last, T value) {
  char text[64];
  int length = 0;
  if (std::isnan(value)) {
    length = std::snprintf(text, sizeof text, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    length = std::snprintf(text, sizeof text, "%s", value < 0 ? "-inf" : "inf");
  } else {
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
      length = std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
      if (ReadWhole<T>(text) == value) break;
    }
  }
  if (length < 0 || length > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, text, static_cast<std::size_t>(length));
  return {first + length, std::errc()};
}

/// Reads the longest prefix of [first, last) that is a number in the general format. Nothing
/// read: invalid_argument, `value` untouched. Too large or too small for T: result_out_of_range,
/// untouched.
template <typename T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  auto word = [&](const char* w) {
    const std::size_t n = std::strlen(w);
    if (static_cast<std::size_t>(last - p) < n) return false;
    for (std::size_t i = 0; i < n; ++i) {
      if ((p[i] | 0x20) != w[i]) return false;
    }
    p += n;
    return true;
  };
  auto digits = [&] {
    const char* start = p;
    while (p != last && *p >= '0' && *p <= '9') ++p;
    return p - start;
  };
  if (word("inf")) {
    word("inity");
  } else if (!word("nan")) {
    const auto whole = digits();
    auto fraction = decltype(whole){0};
    if (p != last && *p == '.') {
      ++p;
      fraction = digits();
    }
    if (whole + fraction == 0) return {first, std::errc::invalid_argument};
    if (p != last && (*p == 'e' || *p == 'E')) {
      const char* mark = p++;
      if (p != last && (*p == '+' || *p == '-')) ++p;
      if (digits() == 0) p = mark;  // an exponent without digits is not part of the number
    }
  }
  const std::string text(first, p);
  errno = 0;
  const T read = ReadWhole<T>(text.c_str());
  // Out of range: a number too large reads as infinity with ERANGE, one too small for any T but
  // zero as zero with ERANGE. A subnormal result is a number (ERANGE or not).
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace sf::web
