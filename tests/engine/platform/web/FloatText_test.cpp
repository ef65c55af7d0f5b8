// The web build's floating-point text forms, checked on the desktop against the C++ library's own
// to_chars and from_chars: what they write reads back exactly in no more digits, and what they
// read matches the standard's, edge cases included.
#include "engine/platform/web/FloatText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

namespace sf::web {
namespace {

/// The count of significant digits of a number's text ("1.25e-05" has 3).
int SignificantDigits(std::string_view text) {
  std::string digits;
  for (char c : text.substr(0, text.find_first_of("eE"))) {
    if (c >= '0' && c <= '9') digits += c;
  }
  const auto first = digits.find_first_not_of('0');
  if (first == std::string::npos) return 1;
  const auto lastDigit = digits.find_last_not_of('0');
  return static_cast<int>(lastDigit - first + 1);
}

template <typename T>
void ExpectShortestRoundTrip(T value) {
  char ours[64];
  const auto written = ShortestText(ours, ours + sizeof ours, value);
  ASSERT_EQ(written.ec, std::errc());
  const std::string text(ours, written.ptr);
  T back{};
  const auto read = std::from_chars(text.data(), text.data() + text.size(), back);
  ASSERT_EQ(read.ec, std::errc()) << text;
  EXPECT_EQ(back, value) << text;
  char standard[64];
  const auto reference = std::to_chars(standard, standard + sizeof standard, value);
  // Never more digits than the standard's shortest form (which writes exact integers in full when
  // that is shorter than an exponent).
  EXPECT_LE(SignificantDigits(text), SignificantDigits(std::string_view(standard, reference.ptr)))
      << text << " against " << std::string(standard, reference.ptr);
}

TEST(FloatText, EveryFloatAndDoubleWrittenReadsBackExactlyInTheFewestDigits) {
  for (float v : {0.0f, -0.0f, 1.0f, 0.1f, 1.5f, 3.14159274f, 1e-7f, 1e20f, 123456.789f, -2.5e-38f, 3.4e38f}) {
    ExpectShortestRoundTrip(v);
  }
  for (double v : {0.0, 0.1, 1.0 / 3.0, 2.5e-300, 1.7976931348623157e308, 60.0, 0.016666666666666666}) {
    ExpectShortestRoundTrip(v);
  }
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = random();
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (std::isfinite(f)) ExpectShortestRoundTrip(f);
    const std::uint64_t wide = (static_cast<std::uint64_t>(random()) << 32) | random();
    double d;
    std::memcpy(&d, &wide, sizeof d);
    if (std::isfinite(d)) ExpectShortestRoundTrip(d);
  }
}

template <typename T>
void ExpectReadLikeTheStandard(const char* text) {
  SCOPED_TRACE(text);
  const char* end = text + std::strlen(text);
  T standard = 42, ours = 42;
  const auto expected = std::from_chars(text, end, standard);
  const auto got = ReadNumber(text, end, ours);
  EXPECT_EQ(got.ec, expected.ec);
  if (expected.ec == std::errc()) {
    EXPECT_EQ(got.ptr, expected.ptr);
    if (std::isnan(standard)) {
      EXPECT_TRUE(std::isnan(ours));
    } else {
      EXPECT_EQ(ours, standard);
    }
  } else {
    EXPECT_EQ(ours, 42) << "the value is left as it was";
  }
}

TEST(FloatText, ReadsWhatTheStandardReadsAndStopsWhereItStops) {
  // Where the standard reads a text, the same value and the same end; where it refuses, the same
  // error and the value untouched.
  for (const char* text :
       {"0",     "-0",    "1",      "1.5",    ".5",   "5.",    "-2.25e3",  "1e",    "1e+",  "1.5e-x", "3.4028235e38",
        "1e-50", "1e-40", "1e-320", "1e-400", "inf",  "-INF",  "nan",      "12abc", "0x10", "",       "-",
        ".",     " 1",    "+1",     "e5",     "1e39", "1e999", "infinity", "2.5.5"}) {
    ExpectReadLikeTheStandard<float>(text);
    ExpectReadLikeTheStandard<double>(text);
  }
}

TEST(FloatText, ATooSmallBufferIsRefused) {
  char text[3];
  EXPECT_EQ(ShortestText(text, text + sizeof text, 1.25f).ec, std::errc::value_too_large);
}

}  // namespace
}  // namespace sf::web
