// Records: members come out in declaration order, come back whole, and bad text changes nothing.
#include "engine/prefs/Records.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "tests/support/LogRecorder.h"

namespace sf::records_test {

// Sends a record type through ToJson and FromJson and compares whole values. SF_RECORD lists the
// members that take part, and Profile nests Upgrades beside a vector and a map so that the
// conversion has to recurse. Sample gives every member a value other than its default, so a member
// lost on the way shows up as an inequality. The malformed texts share one parameterised test,
// which compares the output with a fresh Sample to expose a half-applied read.
struct Upgrades {
  int soldiers = 1;
  int health = 100;
  bool operator==(const Upgrades&) const = default;
};
SF_RECORD(Upgrades, soldiers, health)

// Names chosen so that alphabetical order and declaration order differ.
struct Profile {
  int level = 1;
  std::string name = "squad";
  float volume = 0.8f;
  bool vibration = true;
  double coins = 0;
  std::vector<int> hats;
  Upgrades upgrades;
  std::map<std::string, int> counters;
  bool operator==(const Profile&) const = default;
};
SF_RECORD(Profile, level, name, volume, vibration, coins, hats, upgrades, counters)

namespace {

Profile Sample() {
  Profile p;
  p.level = 12;
  p.name = "Bravo \xE2\x98\x85";
  p.volume = 0.3f;
  p.vibration = false;
  p.coins = 1234567.25;
  p.hats = {0, 3, 5};
  p.upgrades = {4, 250};
  p.counters = {{"wins", 5}, {"deaths", 2}};
  return p;
}

TEST(Records, MembersComeOutInDeclarationOrder) {
  // The float 0.8f has to print as 0.8, not as the longer digits it gets when widened to double,
  // and a double of zero keeps its ".0".
  EXPECT_EQ(ToJson(Profile{}), R"({"level":1,"name":"squad","volume":0.8,"vibration":true,"coins":0.0,"hats":[],)"
                               R"("upgrades":{"soldiers":1,"health":100},"counters":{}})");
}

TEST(Records, ARecordComesBackAsItWent) {
  Profile back;
  ASSERT_TRUE(FromJson(ToJson(Sample()), back));
  EXPECT_EQ(back, Sample());
}

TEST(Records, MissingMembersKeepTheirDefaults) {
  // Starting from Sample shows that absent members are reset, not left alone: soldiers goes from 4
  // back to 1 and name back to "squad". The unknown key is passed over without failing the read.
  Profile p = Sample();
  ASSERT_TRUE(FromJson(R"({"level":7,"upgrades":{"health":150},"unknown":true})", p));
  Profile expected;
  expected.level = 7;
  expected.upgrades.health = 150;
  EXPECT_EQ(p, expected);
}

struct BadCase {
  const char* name;
  const char* text;
};

class MalformedRecord : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedRecord, IsAWarningAndLeavesTheOutputUntouched) {
  test::LogRecorder log{test::LogRecorder::Echo::Off};
  Profile p = Sample();
  EXPECT_FALSE(FromJson(GetParam().text, p));
  // Several texts hold a good level before the bad part, so level must still be 12 here, not 2 or
  // 3.
  EXPECT_EQ(p, Sample());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
}

INSTANTIATE_TEST_SUITE_P(Records, MalformedRecord,
                         ::testing::Values(BadCase{"Empty", ""}, BadCase{"Torn", R"({"level":3,"name":)"},
                                           BadCase{"NotAnObject", "[1,2]"}, BadCase{"Number", "42"},
                                           BadCase{"WrongMemberType", R"({"level":2,"name":5})"},
                                           BadCase{"NullMember", R"({"name":null})"},
                                           BadCase{"NestedNotAnObject", R"({"level":2,"upgrades":3})"},
                                           BadCase{"WrongElementType", R"({"hats":[1,"two"]})"}),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace sf::records_test
