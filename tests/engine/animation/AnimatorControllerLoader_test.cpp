// Reading controllers: every part of the format, and malformed files refused whole with a warning.
#include "engine/animation/AnimatorControllerLoader.h"

#include <gtest/gtest.h>

#include <fstream>

#include "tests/support/LogRecorder.h"
#include "tests/support/TempFolder.h"

namespace sf {
namespace {

// Feeds controller JSON to the parser and checks the structure that comes out, or the warning and
// null for a malformed text. This sample uses each section of the format once: a default state,
// float and bool parameters, events out of time order, and transitions with conditions, with an
// exit time and from any state. The first test compares it field by field, and a later one writes
// it to disk to go through the file loader. The parameterised suite between them holds the
// malformed texts, one fault to a case.
constexpr const char* kSoldier = R"({
  "defaultState": "Idle",
  "parameters": [
    {"name": "Speed", "type": "float", "default": 0.5},
    {"name": "Shooting", "type": "bool", "default": true},
    {"name": "Dead", "type": "bool"}
  ],
  "states": [
    {"name": "Run", "length": 0.8, "loop": true},
    {"name": "Idle", "length": 1.0, "loop": true},
    {"name": "Shoot", "length": 0.5,
     "events": [{"time": 0.4, "message": "ShootEnd", "arg": 2},
                {"time": 0.1, "message": "Fire", "arg": 0.5},
                {"time": 0.4, "message": "Reload", "arg": true}]}
  ],
  "transitions": [
    {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shooting", "is": true},
                                                   {"parameter": "Speed", "less": 0.1}]},
    {"from": "Shoot", "to": "Idle", "exitTime": true},
    {"from": "*", "to": "Run", "conditions": [{"parameter": "Speed", "greater": 0.1},
                                              {"parameter": "Dead", "is": false}]}
  ]
})";

// Names in the text become indices in the result: defaultState and the two ends of a transition
// all point into the states array, which keeps file order (Run 0, Idle 1, Shoot 2). The
// expectations below index into that order, so reordering the sample's states means changing them
// too.
TEST(AnimatorControllerLoader, ReadsStatesParametersEventsAndTransitions) {
  auto c = ParseAnimatorControllerText(kSoldier, "Soldier");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "Soldier");
  ASSERT_EQ(c->states.size(), 3u);
  // Idle is the second state, so this would fail if the parser ignored the key and fell back to
  // index 0.
  EXPECT_EQ(c->states[c->defaultState].name, "Idle");
  EXPECT_FLOAT_EQ(c->states[0].length, 0.8f);
  EXPECT_TRUE(c->states[0].loop);
  EXPECT_FALSE(c->states[2].loop) << "loop defaults to false";

  ASSERT_EQ(c->parameters.size(), 3u);
  EXPECT_EQ(c->parameters[0].type, AnimatorParameterType::Float);
  EXPECT_FLOAT_EQ(c->parameters[0].defaultFloat, 0.5f);
  EXPECT_TRUE(c->parameters[1].defaultBool);
  EXPECT_FALSE(c->parameters[2].defaultBool) << "a bool default defaults to false";

  // The file lists 0.4 ShootEnd, 0.1 Fire, 0.4 Reload. Sorting by time moves Fire to the front and
  // must be stable, so that ShootEnd stays ahead of Reload at the shared 0.4.
  const auto& events = c->states[2].events;
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].message, "Fire") << "events are sorted by time";
  EXPECT_FLOAT_EQ(events[0].arg.As<float>(), 0.5f);
  EXPECT_EQ(events[1].message, "ShootEnd") << "ties keep file order";
  // An argument keeps the type it had in the JSON: 2 is read as an int, 0.5 as a float and true as
  // a bool.
  EXPECT_EQ(events[1].arg.As<int>(), 2);
  EXPECT_TRUE(events[2].arg.As<bool>());

  ASSERT_EQ(c->transitions.size(), 3u);
  const AnimatorTransition& toShoot = c->transitions[0];
  EXPECT_EQ(toShoot.from, c->FindState("Idle"));
  EXPECT_EQ(toShoot.to, c->FindState("Shoot"));
  ASSERT_EQ(toShoot.conditions.size(), 2u);
  // The key of a condition picks its kind: "is" gives IsTrue or IsFalse by its value, while "less"
  // and "greater" give Less and Greater with the number as threshold.
  EXPECT_EQ(toShoot.conditions[0].kind, AnimatorConditionKind::IsTrue);
  EXPECT_EQ(toShoot.conditions[1].kind, AnimatorConditionKind::Less);
  EXPECT_FLOAT_EQ(toShoot.conditions[1].threshold, 0.1f);
  EXPECT_TRUE(c->transitions[1].exitTime);
  // A transition may leave out its conditions when it has an exit time; the list is then empty.
  EXPECT_TRUE(c->transitions[1].conditions.empty());
  // The "*" is stored as a marker, not as the index of a state.
  EXPECT_EQ(c->transitions[2].from, AnimatorTransition::kAnyState);
  EXPECT_EQ(c->transitions[2].conditions[0].kind, AnimatorConditionKind::Greater);
  EXPECT_EQ(c->transitions[2].conditions[1].kind, AnimatorConditionKind::IsFalse);
}

// Only the states are required. Without a defaultState the index is 0, here state A, and the
// absent parameters and transitions become empty lists without costing the controller.
TEST(AnimatorControllerLoader, WithoutADefaultStateTheFirstStateIsTheDefault) {
  auto c = ParseAnimatorControllerText(R"({"states": [{"name": "A", "length": 1}, {"name": "B", "length": 2}]})", "x");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->defaultState, 0);
  EXPECT_TRUE(c->parameters.empty());
  EXPECT_TRUE(c->transitions.empty());
}

// One malformed text and the words its warning must contain. The label becomes the end of the
// GoogleTest name, so it must be unique in the suite and hold no spaces or punctuation.
struct MalformedCase {
  const char* label;
  const char* json;
  const char* fault;  // part of the warning
};

class MalformedController : public ::testing::TestWithParam<MalformedCase> {};

// The recorder has to exist before the parse to catch its warning. A refused text yields null and
// not a partly filled controller, and the warning must carry both the name passed in and the
// fault, so that the bad file can be found from the log.
TEST_P(MalformedController, IsAWarningAndNothing) {
  test::LogRecorder log;
  EXPECT_EQ(ParseAnimatorControllerText(GetParam().json, "Broken"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "\"Broken\"")) << "the warning names the controller";
  EXPECT_TRUE(log.Contains(LogLevel::Warning, GetParam().fault)) << "expected a warning with: " << GetParam().fault;
}

// Apart from its one fault each text is kept valid, so that the expected warning is the one
// reached. GreaterOnABool, for instance, declares both its parameter and its state, leaving only
// the type mismatch. Some cases sit on a limit: a length of 0 is refused because it must be above
// 0, and an event at 1.5 lies outside a state of length 1. "*" cannot name a state because a
// transition's "from" uses it for any state. A new rule in the parser needs a new entry here with
// a fragment of its message.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedController,
    ::testing::Values(
        MalformedCase{"NotJson", R"({"states": [)", "not valid JSON"},
        MalformedCase{"RootNotObject", R"([1, 2])", "must be an object"},
        MalformedCase{"NoStates", R"({})", "has no \"states\""},
        MalformedCase{"EmptyStates", R"({"states": []})", "non-empty array"},
        MalformedCase{"StateWithoutLength", R"({"states": [{"name": "A"}]})", "has no \"length\""},
        MalformedCase{"ZeroLength", R"({"states": [{"name": "A", "length": 0}]})", "must be above 0"},
        MalformedCase{"LengthIsText", R"({"states": [{"name": "A", "length": "1"}]})", "must be a number"},
        MalformedCase{"StateWithoutName", R"({"states": [{"length": 1}]})", "has no \"name\""},
        MalformedCase{"DuplicateState", R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 2}]})",
                      "declared twice"},
        MalformedCase{"StarNamesAState", R"({"states": [{"name": "*", "length": 1}]})", "reserved"},
        MalformedCase{"LoopIsNumber", R"({"states": [{"name": "A", "length": 1, "loop": 1}]})", "true or false"},
        MalformedCase{"EventPastTheEnd",
                      R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "message": "M"}]}]})",
                      "within the state's length"},
        MalformedCase{"EventWithoutMessage", R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0}]}]})",
                      "has no \"message\""},
        MalformedCase{
            "EventArgIsText",
            R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0, "message": "M", "arg": "x"}]}]})",
            "int, a float or a bool"},
        MalformedCase{"ParameterOfUnknownType",
                      R"({"parameters": [{"name": "P", "type": "int"}], "states": [{"name": "A", "length": 1}]})",
                      "\"float\" or \"bool\""},
        MalformedCase{"DuplicateParameter",
                      R"({"parameters": [{"name": "P", "type": "bool"}, {"name": "P", "type": "float"}],
                          "states": [{"name": "A", "length": 1}]})",
                      "declared twice"},
        MalformedCase{"UnknownDefaultState", R"({"defaultState": "B", "states": [{"name": "A", "length": 1}]})",
                      "unknown state \"B\""},
        MalformedCase{"TransitionToUnknownState",
                      R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "A", "to": "B"}]})",
                      "unknown state \"B\""},
        MalformedCase{"TransitionFromUnknownState",
                      R"({"states": [{"name": "A", "length": 1}], "transitions": [{"from": "C", "to": "A"}]})",
                      "unknown state \"C\""},
        MalformedCase{"TransitionWithoutFrom",
                      R"({"states": [{"name": "A", "length": 1}], "transitions": [{"to": "A"}]})", "has no \"from\""},
        MalformedCase{"ConditionOnUnknownParameter",
                      R"({"states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "P", "is": true}]}]})",
                      "unknown parameter \"P\""},
        MalformedCase{"IsOnAFloat",
                      R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "P", "is": true}]}]})",
                      "needs a bool parameter"},
        MalformedCase{"GreaterOnABool",
                      R"({"parameters": [{"name": "P", "type": "bool"}], "states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "*", "to": "A", "conditions": [{"parameter": "P", "greater": 1}]}]})",
                      "need a float parameter"},
        MalformedCase{"TwoTestsInOneCondition",
                      R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A", "length": 1}],
                          "transitions": [{"from": "*", "to": "A",
                                           "conditions": [{"parameter": "P", "greater": 1, "less": 2}]}]})",
                      "exactly one of"},
        MalformedCase{"TransitionsNotAnArray", R"({"states": [{"name": "A", "length": 1}], "transitions": {}})",
                      "must be an array"}),
    [](const auto& entry) { return std::string(entry.param.label); });

// The file loader takes no name, so the controller gets the file name without its extension. Shoot
// is the third state of the sample, hence index 2.
TEST(AnimatorControllerLoader, LoadsAFileNamedAfterItsStem) {
  const test::TempFolder dir{"loader"};
  { std::ofstream(dir / "Soldier.controller") << kSoldier; }
  auto c = LoadAnimatorController(dir / "Soldier.controller");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->name, "Soldier");
  EXPECT_EQ(c->FindState("Shoot"), 2);
}

// The unnamed temporary folder lives until the end of the whole expression, so it outlasts the
// load call. An unreadable file ends like a malformed one, with null and a warning that names the
// file.
TEST(AnimatorControllerLoader, AMissingFileIsAWarningAndNothing) {
  test::LogRecorder log;
  EXPECT_EQ(LoadAnimatorController(test::TempFolder("missing") / "Nope.controller"), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nope.controller cannot be read"));
}

}  // namespace
}  // namespace sf
