// Big numbers shown with a magnitude suffix, truncated to two decimals.
#include "game/core/SuffixFormat.h"

#include <gtest/gtest.h>

#include <climits>

namespace squadfire {
namespace {

// Checks the text made from an int and the suffix table behind it, with no Runtime needed. Digits
// past the second decimal are cut off, not rounded, so 1999 gives 1.99K, and trailing zeros go, so
// 1500000 gives 1.5M. INT_MIN is included because its magnitude does not fit in an int.
TEST(SuffixFormat, FormatsByMagnitudeTruncatingTwoDecimals) {
  const struct {
    int in;
    const char* out;
  } cases[] = {
      {0, "0"},          {999, "999"},        {-5, "-5"},          {1000, "1K"},      {1234, "1.23K"},
      {1999, "1.99K"},   {12345, "12.34K"},   {123456, "123.45K"}, {1000000, "1M"},   {1050000, "1.05M"},
      {1500000, "1.5M"}, {100000000, "100M"}, {INT_MAX, "2.14B"},  {-1234, "-1.23K"}, {INT_MIN, "-2.14B"},
  };
  for (const auto& c : cases) EXPECT_EQ(SuffixFormat::FormatWithSuffix(c.in), c.out) << c.in;
}

// Indices 5 to 14 are a to j and 15 to 29 are l to z, 25 letters without k. The two-letter block
// from 30 to 55 has 26 entries, so ba falls on 56.
TEST(SuffixFormat, SuffixTableGrowsInBlocks) {
  EXPECT_EQ(SuffixFormat::Suffix(4), "T");
  EXPECT_EQ(SuffixFormat::Suffix(5), "a");
  EXPECT_EQ(SuffixFormat::Suffix(14), "j");
  EXPECT_EQ(SuffixFormat::Suffix(15), "l") << "k is skipped";
  EXPECT_EQ(SuffixFormat::Suffix(29), "z");
  EXPECT_EQ(SuffixFormat::Suffix(30), "aa");
  EXPECT_EQ(SuffixFormat::Suffix(56), "ba");
}

}  // namespace
}  // namespace squadfire
