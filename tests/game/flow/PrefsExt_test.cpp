// Bool and double values over the preferences store.
#include "game/flow/PrefsExt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tests/game/flow/SessionFixture.h"
#include "tests/support/LogRecorder.h"

namespace squadfire::test {
namespace {

using Prefs = SessionFixture;

// Bools share the int store, so any int can turn up under a key. Only exactly 1 reads as true: 2
// is false, and so is the string "1", which is not an int.
TEST_F(Prefs, ABoolIsTheIntOneOrZeroAndOnlyOneReadsAsTrue) {
  Start();
  PrefsExt::SetBool("on", true);
  PrefsExt::SetBool("off", false);
  EXPECT_EQ(prefs().GetInt("on", -1), 1);
  EXPECT_EQ(prefs().GetInt("off", -1), 0);
  prefs().SetInt("two", 2);
  prefs().SetString("text", "1");
  const std::pair<const char*, bool> table[] = {{"on", true}, {"off", false}, {"two", false}, {"text", false}};
  for (auto [key, expected] : table) {
    EXPECT_EQ(PrefsExt::GetBool(key), expected) << key;
    // The default is for missing keys only; a value of the wrong kind, such as the text, still
    // reads as false even when the default is true.
    EXPECT_EQ(PrefsExt::GetBool(key, true), expected) << key << ": a stored value beats the default";
  }
  EXPECT_FALSE(PrefsExt::GetBool("missing"));
  EXPECT_TRUE(PrefsExt::GetBool("missing", true));
  // Reading with a default must not store that default, or a later change of default would have no
  // effect.
  EXPECT_FALSE(prefs().HasKey("missing"));
}

// The values are compared exactly on purpose. One third needs 16 digits to read back as the same
// double, while 0.1 needs just one; fixed precision would get one of the two wrong.
TEST_F(Prefs, ADoubleIsStoredAsItsShortestExactTextAndReadsBackTheSame) {
  Start();
  const std::pair<double, const char*> table[] = {
      {0.1, "0.1"}, {-2.5, "-2.5"}, {1e300, "1e+300"}, {0, "0"}, {1.0 / 3.0, "0.3333333333333333"}};
  for (auto [value, text] : table) {
    PrefsExt::SetDouble("d", value);
    EXPECT_EQ(prefs().GetString("d"), text);
    EXPECT_EQ(PrefsExt::GetDouble("d"), value) << text;
  }
  // The smallest positive double and infinity are the ends of the range, where a parser may report
  // an error although the text is valid.
  PrefsExt::SetDouble("d", std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(PrefsExt::GetDouble("d"), std::numeric_limits<double>::denorm_min());
  PrefsExt::SetDouble("d", -std::numeric_limits<double>::infinity());
  EXPECT_EQ(PrefsExt::GetDouble("d"), -std::numeric_limits<double>::infinity());
}

TEST_F(Prefs, AMissingDoubleGivesTheDefaultAndAnEmptyTextGivesZero) {
  Start();
  EXPECT_EQ(PrefsExt::GetDouble("missing", 2.75), 2.75);
  EXPECT_EQ(PrefsExt::GetDouble("missing"), 0);
  prefs().SetString("empty", "");
  EXPECT_EQ(PrefsExt::GetDouble("empty", 9), 0);
}

TEST_F(Prefs, ADoubleTextThatIsNotANumberIsAWarningAndTheDefault) {
  Start();
  LogRecorder log;
  // The whole text has to be a number: trailing letters, a decimal comma and a leading space each
  // lead to the default of 4, not to the part that could be read.
  for (const char* text : {"abc", "1.5x", "1,5", " 2"}) {
    prefs().SetString("bad", text);
    EXPECT_EQ(PrefsExt::GetDouble("bad", 4), 4) << text;
  }
  // One warning for each read, four texts in all.
  EXPECT_EQ(log.CountProblems("is not a number"), 4);
}

}  // namespace
}  // namespace squadfire::test
